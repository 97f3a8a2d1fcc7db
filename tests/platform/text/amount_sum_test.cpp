#include "platform/text/amount_sum.h"

#include <QString>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

struct SumCase {
    const char* name;
    std::vector<const char*> amounts;
    const char* total;
};

TEST(AmountSum, AddsTextAmountsExactly) {
    const SumCase cases[] = {
        {"nothing", {}, "0"},
        {"tenths that binary fractions miss", {"0.10", "0.20"}, "0.3"},
        {"blanks add nothing", {"250", "", "   ", "100"}, "350"},
        {"negative amounts", {"-5", "1,000.5"}, "995.5"},
        {"every notation a typed amount may have", {"(2,300)", " 1500 ", "+7", ".5", "1e3", "5."}, "212.5"},
        {"more than four decimals, each rounded half away from zero", {"0.00005", "-0.00005"}, "0"},
        {"eighteen digits and more", {"999999999999999999", "1000000000000000000"}, "1999999999999999999"},
        {"a half", {"0.30", "0.20"}, "0.5"},
    };
    // Each amount as a text and as the database's UTF-8 bytes.
    for (const SumCase& c : cases) {
        vb::AmountSum text;
        vb::AmountSum bytes;
        for (const char* amount : c.amounts) {
            EXPECT_TRUE(text.add(QString::fromUtf8(amount))) << c.name << ": " << amount;
            EXPECT_TRUE(bytes.add(std::string_view(amount))) << c.name << ": " << amount;
        }
        EXPECT_EQ(text.total().toString().toStdString(), c.total) << c.name;
        EXPECT_EQ(bytes.total().toString().toStdString(), c.total) << c.name;
    }
}

TEST(AmountSum, WhatIsNoNumberAddsNothingAndIsTold) {
    vb::AmountSum sum;
    ASSERT_TRUE(sum.add(u"10"));
    for (const char* amount : {"12A", "-", ".", "1.2.3", "\t", "1 000", "--5", "5-"}) {
        EXPECT_FALSE(sum.add(QString::fromUtf8(amount))) << amount;
        EXPECT_FALSE(sum.add(std::string_view(amount))) << amount;
        EXPECT_EQ(sum.total(), vb::Decimal(10)) << amount;
    }
}

TEST(AmountSum, SumBeyondTheRangeIsAnOverflow) {
    vb::AmountSum sum;
    const QString huge = QString(30, u'9');
    ASSERT_TRUE(sum.add(huge));
    EXPECT_THROW(
        {
            for (int i = 0; i < 100000; ++i)
                sum.add(huge);
        },
        std::overflow_error);
}

} // namespace
