#include "platform/text/vb_decimal.h"
#include "platform/text/vb_number.h"

#include <QString>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

vb::Decimal dec(const char* text) {
    return vb::Decimal::parse(QString::fromUtf8(text)).value();
}

struct ValCase {
    const char* text;
    const char* expected;
};

TEST(VbVal, ReadsTheLeadingNumber) {
    const ValCase cases[] = {
        {"123abc", "123"},
        {"  123", "123"},
        {" 1 2 3", "123"},
        {"-1.5e2", "-150"},
        {"2D3", "2000"},
        {"1e", "1"},
        {"1E+", "1"},
        {"1,234", "1"},
        {"12.34.5", "12.34"},
        {"+7", "7"},
        {" -  5", "-5"},
        {"00003550.00", "3550"},
        {"00.041", "0.041"},
        {".5", "0.5"},
        {"abc", "0"},
        {"", "0"},
        {".", "0"},
        {"-", "0"},
        {"(5)", "0"},
        {"&H10", "0"},
        {"0.00005", "0.0001"},
        {"-0.00005", "-0.0001"},
        {"0.00004", "0"},
        {"6", "6"},
        {"000123", "123"},
        {"999999999999999999", "999999999999999999"},
        {"1234567890123456789", "1234567890123456789"},
        {"١٢", "0"},
    };
    for (const ValCase& c : cases) {
        EXPECT_EQ(vb::Val(QString::fromUtf8(c.text)), dec(c.expected)) << '"' << c.text << '"';
    }
}

TEST(VbVal, NumberBeyondRangeIsAnOverflow) {
    EXPECT_THROW(vb::Val(u"9999999999999999999999999999999999999999"), std::overflow_error);
    EXPECT_THROW(vb::Val(u"1e40"), std::overflow_error);
    EXPECT_EQ(vb::Val(u"1e-40"), vb::Decimal{});
}

struct NumericCase {
    const char* text;
    const char* value; // nullptr: not numeric
};

TEST(VbParseNumber, AcceptsTypedAmounts) {
    const NumericCase cases[] = {
        {"1,234", "1234"},
        {"(1,234)", "-1234"},
        {"( 1,234 )", "-1234"},
        {" 12 ", "12"},
        {"\t12", "12"},
        {"-5", "-5"},
        {"+5", "5"},
        {"- 5", "-5"},
        {"5.", "5"},
        {".5", "0.5"},
        {"1e3", "1000"},
        {"1,234,567.50", "1234567.5"},
        {"1,2,3", "123"},
        {"0", "0"},
        {"", nullptr},
        {"   ", nullptr},
        {".", nullptr},
        {"-", nullptr},
        {"()", nullptr},
        {"abc", nullptr},
        {"12a", nullptr},
        {"1 2", nullptr},
        {"(-5)", nullptr},
        {"-(5)", nullptr},
        {",5", nullptr},
        {"1.2.3", nullptr},
        {"1.5,0", nullptr},
        {"5-", nullptr},
        {"1e", nullptr},
        {"&H10", nullptr},
        {"99999999999999999999999999999999999999", nullptr},
        // Plain amounts at the edges of their direct reading.
        {"100.25", "100.25"},
        {"007.5", "7.5"},
        {"999999999999999.9999", "999999999999999.9999"},
        {"9999999999999999.5", "9999999999999999.5"},
        {"1.23456", "1.2346"},
        {"1.00005", "1.0001"},
        {"12.", "12"},
    };
    for (const NumericCase& c : cases) {
        const auto parsed = vb::parseNumber(QString::fromUtf8(c.text));
        EXPECT_EQ(vb::IsNumeric(QString::fromUtf8(c.text)), c.value != nullptr) << '"' << c.text << '"';
        if (c.value == nullptr) {
            EXPECT_FALSE(parsed.has_value()) << '"' << c.text << '"';
        } else {
            ASSERT_TRUE(parsed.has_value()) << '"' << c.text << '"';
            EXPECT_EQ(*parsed, dec(c.value)) << '"' << c.text << '"';
        }
    }
}

TEST(VbCStr, ShortestTextWithoutBlank) {
    EXPECT_EQ(vb::CStr(5).toStdString(), "5");
    EXPECT_EQ(vb::CStr(-5).toStdString(), "-5");
    EXPECT_EQ(vb::CStr(dec("0.5")).toStdString(), "0.5");
    EXPECT_EQ(vb::CStr(dec("-0.25")).toStdString(), "-0.25");
    EXPECT_EQ(vb::CStr(vb::Val(u"00003550.00")).toStdString(), "3550");
    EXPECT_EQ(vb::CStr(vb::Val(u"00.041")).toStdString(), "0.041");
}

TEST(VbNumber, PlainNotationOnly) {
    const struct {
        const char* text;
        bool plain;
    } cases[] = {
        {"0", true},      {"-12", true},    {"+1.5", true}, {"5.", true},  {".5", true},     {"1e10", true},
        {"1.5E-3", true}, {"-.5e+2", true}, {"", false},    {".", false},  {"-", false},     {"e5", false},
        {"1e", false},    {"1e+", false},   {" 1", false},  {"1 ", false}, {"1,000", false}, {"(5)", false},
        {"1.2.3", false}, {"0x1A", false},  {"1D3", false}, {"١", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::isPlainNumber(QString::fromUtf8(c.text)), c.plain) << '"' << c.text << '"';
}

} // namespace
