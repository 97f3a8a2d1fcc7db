#include "platform/text/amount_format.h"
#include "platform/text/vb_format.h"

#include <gtest/gtest.h>
#include <random>

namespace vb {
namespace {

struct Pattern {
    AmountPattern amount;
    const char* format;
};

const Pattern kPatterns[] = {
    {kPlainCents, "#########0.#0"},
    {kGroupedUnits, "###,###,###,##0"},
    {kGroupedUnitsCredit, "###,###,###,##0;(###,###,###,##0)"},
    {kGroupedCents, "#,###,###,##0.00"},
};

// The direct routine is only worth having if it writes exactly what Format writes.
TEST(FormatAmount, WritesWhatFormatWrites) {
    const char* texts[] = {"0",         "1234.5",   "-150",     "0.004",   "-0.004",       "-0.5",
                           "0.5",       "999.995",  "-999.995", "1000",    "123456789012", "12.3456",
                           "100000000", "-1234567", "0.0001",   "2.675",   "1,234",        "(1,234)",
                           "12A45",     "",         "  15 ",    "1.23456", "-0",           "+7"};
    for (const Pattern& p : kPatterns) {
        for (const char* t : texts) {
            const QString text = QString::fromLatin1(t);
            EXPECT_EQ(formatAmount(text, p.amount), Format(text, p.format)) << p.format << " on " << t;
        }
    }
    std::mt19937_64 random(7);
    std::uniform_int_distribution<long long> raw(-10'000'000'000'000LL, 10'000'000'000'000LL);
    for (int i = 0; i < 2000; ++i) {
        const Decimal value = Decimal::fromRaw(raw(random) >> (i % 40));
        for (const Pattern& p : kPatterns)
            ASSERT_EQ(formatAmount(value, p.amount), Format(value, p.format))
                << value.toString().toStdString();
    }
}

// A text taken as already written must be exactly what the routine would write for its value;
// every other text goes through the routine.
TEST(FormatAmount, PlainCentsAreKnownOnlyWhenWrittenSo) {
    const struct {
        const char* text;
        bool plain;
    } cases[] = {
        {"0.00", true},   {"1500.25", true},   {"100.10", true},  {"999999999999999.99", true},
        {"0", false},     {"1500", false},     {"1500.2", false}, {"1500.250", false},
        {"01.00", false}, {"00.00", false},    {".25", false},    {"-1.00", false},
        {"+1.00", false}, {"1,500.00", false}, {" 1.00", false},  {"1.00 ", false},
        {"1.0a", false},  {"1e3.00", false},   {"", false},       {"9999999999999999.99", false},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(isPlainCents(text), c.plain) << c.text;
        if (c.plain) {
            EXPECT_EQ(formatAmount(*Decimal::parse(text), kPlainCents), text) << c.text;
        }
    }
}

// Amounts beyond 64 bits of cents keep every digit.
TEST(FormatAmount, AmountsBeyondSixtyFourBits) {
    const struct {
        const char* text;
        AmountPattern pattern;
        const char* expected;
    } cases[] = {
        {"184467440737095516.16", kPlainCents, "184467440737095516.16"},
        {"-123456789012345678901234.5", kPlainCents, "-123456789012345678901234.50"},
        {"123456789012345678901234.5", kGroupedUnits, "123,456,789,012,345,678,901,235"},
        {"-1844674407370955161600", kGroupedUnitsCredit, "(1,844,674,407,370,955,161,600)"},
    };
    for (const auto& c : cases) {
        const std::optional<Decimal> value = Decimal::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(formatAmount(*value, c.pattern).toStdString(), c.expected) << c.text;
    }
}

} // namespace
} // namespace vb
