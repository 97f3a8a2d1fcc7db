#include "platform/text/vb_decimal.h"

#include <QString>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

vb::Decimal dec(const char* text) {
    return vb::Decimal::parse(QString::fromUtf8(text)).value();
}

TEST(VbDecimal, ParsesPlainDecimalNotationOnly) {
    EXPECT_EQ(dec("00003550.00"), vb::Decimal(3550));
    EXPECT_EQ(dec("-0.041").toString().toStdString(), "-0.041");
    EXPECT_EQ(dec("+12").toString().toStdString(), "12");
    EXPECT_EQ(dec("1.23456").toString().toStdString(), "1.2346");
    EXPECT_EQ(dec("-1.23455").toString().toStdString(), "-1.2346");
    for (const char* bad : {"", "-", ".", "1,000", "1e3", " 1", "1 ", "1.2.3", "(1)"}) {
        EXPECT_FALSE(vb::Decimal::parse(QString::fromUtf8(bad)).has_value()) << '"' << bad << '"';
    }
}

// Digits beyond the room an amount's usually take: leading zeros and places past the fourth
// cost nothing, and a magnitude beyond the range is no number.
TEST(VbDecimal, ReadsLongRunsOfDigits) {
    const std::string zeros(100, '0');
    EXPECT_EQ(dec((zeros + "42.5").c_str()), dec("42.5"));
    EXPECT_EQ(dec(("7." + zeros + "9").c_str()), vb::Decimal(7));
    EXPECT_EQ(dec(("0.00004" + zeros).c_str()), dec("0.0000"));
    EXPECT_EQ(dec(("0.00005" + zeros).c_str()), dec("0.0001"));
    EXPECT_FALSE(vb::Decimal::parse(QString::fromStdString("1" + zeros)).has_value());
}

TEST(VbDecimal, ArithmeticIsExact) {
    EXPECT_EQ(dec("0.1") + dec("0.2"), dec("0.3"));
    EXPECT_EQ(vb::Decimal(1000) * dec("0.041"), vb::Decimal(41));
    EXPECT_EQ(dec("1234.5") - vb::Decimal(1234), dec("0.5"));
    EXPECT_EQ(vb::Decimal(100) / dec("0.0006"), dec("166666.6667"));
    EXPECT_EQ(vb::Decimal(2) / vb::Decimal(3), dec("0.6667"));
    EXPECT_EQ(vb::Decimal(-2) / vb::Decimal(3), dec("-0.6667"));
    EXPECT_EQ(dec("0.0001") * dec("0.5"), dec("0.0001"));
    EXPECT_EQ(dec("-0.0001") * dec("0.5"), dec("-0.0001"));
    EXPECT_EQ(-dec("1.5"), dec("-1.5"));
    EXPECT_EQ(dec("-1.5").abs(), dec("1.5"));
}

TEST(VbDecimal, HoldsFifteenDigitAmountsAndBeyond) {
    const vb::Decimal big = dec("999999999999999");
    EXPECT_EQ((big + big).toString().toStdString(), "1999999999999998");
    EXPECT_EQ((big * vb::Decimal(1000)).toString().toStdString(), "999999999999999000");
}

TEST(VbDecimal, RoundsHalfAwayFromZero) {
    struct Case {
        const char* value;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {"2.5", 0, "3"},      {"-2.5", 0, "-3"},    {"2.4999", 0, "2"}, {"1.25", 1, "1.3"},
        {"-1.25", 1, "-1.3"}, {"0.125", 2, "0.13"}, {"7", 0, "7"},      {"1.2345", 4, "1.2345"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dec(c.value).round(c.decimals), dec(c.expected)) << c.value << " to " << c.decimals;
    }
    EXPECT_EQ(dec("-2.5").toInt64(), -3);
}

TEST(VbDecimal, OverflowAndDivisionByZeroAreErrors) {
    const vb::Decimal huge = dec("10000000000000000000000000000000");
    EXPECT_THROW(huge * huge, std::overflow_error);
    EXPECT_THROW(vb::Decimal(1) / vb::Decimal(0), std::domain_error);
    EXPECT_THROW((huge * vb::Decimal(1000)).toInt64(), std::overflow_error);
}

TEST(VbDecimal, ToDoubleGivesTheNearestDouble) {
    EXPECT_DOUBLE_EQ(dec("-3550.25").toDouble(), -3550.25);
}

TEST(VbDecimal, ComparesByValue) {
    EXPECT_LT(dec("-0.0001"), vb::Decimal{});
    EXPECT_GT(dec("10"), dec("9.9999"));
    EXPECT_EQ(dec("1.50"), dec("1.5"));
}

} // namespace
