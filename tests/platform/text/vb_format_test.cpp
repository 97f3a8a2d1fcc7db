#include "platform/text/vb_decimal.h"
#include "platform/text/vb_format.h"

#include <QDate>
#include <QString>
#include <gtest/gtest.h>

namespace {

struct NumberCase {
    const char* value;
    const char* pattern;
    const char* expected;
};

// The patterns the forms, the saved rows, the printed return and the grids use, with negatives,
// zero and halves.
constexpr NumberCase kNumberCases[] = {
    // Box amounts.
    {"0", "###,###,###,##0", "0"},
    {"999", "###,###,###,##0", "999"},
    {"1000", "###,###,###,##0", "1,000"},
    {"1234567", "###,###,###,##0", "1,234,567"},
    {"-1234567", "###,###,###,##0", "-1,234,567"},
    {"999999999999999", "###,###,###,##0", "999,999,999,999,999"},
    {"1234.5", "###,###,###,##0", "1,235"},
    {"-1234.5", "###,###,###,##0", "-1,235"},
    {"0.4", "###,###,###,##0", "0"},
    {"-0.4", "###,###,###,##0", "0"},
    // Credits: the pattern's own parentheses; callers pass the absolute value.
    {"1234", "(###,###,###,##0)", "(1,234)"},
    {"0", "(###,###,###,##0)", "(0)"},
    {"2.5", "(###,###,###,##0)", "(3)"},
    {"-1234", "(###,###,###,##0)", "-(1,234)"},
    {"1234", "(#,###,###,##0)", "(1,234)"},
    {"200", "(##,###,##0.#0)", "(200.00)"},
    {"12", "(###,###,###,###)", "(12)"},
    {"0", "(###,###,###,###)", "()"},
    // Two sections: negatives between parentheses without their sign.
    {"1234", "###,###,###,##0;(###,###,###,##0)", "1,234"},
    {"-1234", "###,###,###,##0;(###,###,###,##0)", "(1,234)"},
    {"0", "###,###,###,##0;(###,###,###,##0)", "0"},
    {"-0.4", "###,###,###,##0;(###,###,###,##0)", "(0)"}, // the section goes by the sign
    // Stored and compared amounts.
    {"1500", "###########0", "1500"},
    {"-2300", "###########0", "-2300"},
    {"1234.5", "###########0", "1235"},
    {"-2.5", "###########0", "-3"},
    {"0", "###########0", "0"},
    {"123456789012345", "##############0", "123456789012345"},
    {"-0.5", "##############0", "-1"},
    {"0", "###########", ""},
    {"0.4", "###########", ""},
    {"0.5", "###########", "1"},
    {"-12", "###########", "-12"},
    {"1234", "############", "1234"},
    {"0", "############", ""},
    {"1234567", "###,###,##0", "1,234,567"},
    {"0", "###,###,##0", "0"},
    {"1234", "###,###", "1,234"},
    {"12", "###,###", "12"},
    {"0", "###,###", ""},
    {"2009", "####", "2009"},
    {"0", "####", ""},
    {"1234", "#,###,###,##0", "1,234"},
    // Codes with leading zeros.
    {"7", "0000", "0007"},
    {"12345", "0000", "12345"},
    {"-7", "0000", "-0007"},
    {"5", "00", "05"},
    {"123", "00", "123"},
    {"7", "000", "007"},
    {"5", "0#", "05"},
    // Rates and decimals.
    {"0.041", "##0.#000", "0.0410"},
    {"12.3456", "##0.#000", "12.3456"},
    {"5", "##0.#000", "5.0000"},
    {"0", "##0.#000", "0.0000"},
    {"1234.5", "###########0.#0", "1234.50"},
    {"0", "###########0.#0", "0.00"},
    {"-200", "###########0.#0", "-200.00"},
    {"0", "###########.#0", ".00"},
    {"12.5", "###########.#0", "12.50"},
    {"1.5", "#########0.##0", "1.500"},
    {"1234.5", "#,###,###,##0.00", "1,234.50"},
    {"0", "#,###,###,##0.00", "0.00"},
    {"0.005", "#,###,###,##0.00", "0.01"},
    {"-0.005", "#,###,###,##0.00", "-0.01"},
    {"0.004", "#,###,###,##0.00", "0.00"},
    {"-0.004", "#,###,###,##0.00", "0.00"},
    {"1234567.891", "###,###,###0.00", "1,234,567.89"},
    {"1.005", "0.00", "1.01"},
    {"0.125", "0.00", "0.13"},
    {"-0.125", "0.00", "-0.13"},
    {"166666.6667", "###,###,###,##0.#0", "166,666.67"},
    {"5", "0.##", "5."},
    // Half away from zero.
    {"2.5", "0", "3"},
    {"-2.5", "0", "-3"},
    {"3.5", "0", "4"},
    {"0.5", "0", "1"},
    {"-0.5", "0", "-1"},
    {"0.49", "0", "0"},
    // Dates held as numbers in a grid.
    {"1012009", "0#/0#/####", "01/01/2009"},
    {"31122009", "0#/0#/####", "31/12/2009"},
    {"122009", "0#/####", "12/2009"},
    // Three sections, empty sections, literals, scaling.
    {"0", "0;(0);\"cero\"", "cero"},
    {"-0.2", "0;(0);\"cero\"", "(0)"}, // only an exact zero takes the zero section
    {"0.2", "0;(0);\"cero\"", "0"},
    {"-5", "0;(0);\"cero\"", "(5)"},
    {"-5", "0;;\"cero\"", "-5"},
    {"5", "0\" soles\"", "5 soles"},
    {"5", "\\#0", "#5"},
    {"0.25", "0%", "25%"},
    {"1234567", "#,##0,", "1,235"},
    {"1234.5", "Standard", "1,234.50"},
    {"2", "Fixed", "2.00"},
    {"1234.5", "", "1234.5"},
};

TEST(VbFormat, NumberPatterns) {
    for (const NumberCase& c : kNumberCases) {
        const auto value = vb::Decimal::parse(QString::fromUtf8(c.value));
        ASSERT_TRUE(value.has_value()) << c.value;
        EXPECT_EQ(vb::Format(*value, c.pattern).toStdString(), c.expected)
            << "Format(" << c.value << ", \"" << c.pattern << "\")";
    }
}

TEST(VbFormat, WholeNumbersFormatWithoutConversion) {
    EXPECT_EQ(vb::Format(0, "000").toStdString(), "000");
    EXPECT_EQ(vb::Format(7, "0000").toStdString(), "0007");
    EXPECT_EQ(vb::Format(-1500LL, "###,###,###,##0").toStdString(), "-1,500");
}

struct TextCase {
    const char* text;
    const char* pattern;
    const char* expected;
};

// Texts are formatted as what they read as; anything else comes back unchanged.
constexpr TextCase kTextCases[] = {
    {"1,234", "###########0", "1234"},
    {"(2,300)", "###########0", "-2300"},
    {"-2,300", "###########0", "-2300"},
    {" 1500 ", "###,###,###,##0", "1,500"},
    {"0123456", "###########0", "123456"},
    {"1,234.56", "##############0", "1235"},
    {"abc", "###########0", "abc"},
    {"12A", "###########0", "12A"},
    {"", "0", ""},
    {"2009/12/31", "dd/mm/yyyy", "31/12/2009"},
    {"31/12/2009", "YYYYMMDD", "20091231"},
    {"20/10/2008", "YYYYMMDD", "20081020"},
    {"__/__/____", "dd/mm/yyyy", "__/__/____"},
    {"31/02/2009", "dd/mm/yyyy", "31/02/2009"},
    {"1,234.5", "Standard", "1,234.50"},
    {"1,234.5", "General Number", "1234.5"},
};

// A text is rounded once, to the pattern's places, from its own digits; the section follows the
// sign of the amount as written, even when it rounds to zero.
constexpr TextCase kRoundedOnceCases[] = {
    {"0.00495", "###,###,##0.#0", "0.00"},
    {"0.00495", "###,###,##0.##0", "0.005"},
    {"0.005", "###,###,##0.#0", "0.01"},
    {"74557.304961", "#,###,###,##0.#0", "74,557.30"},
    {"74557.305", "#,###,###,##0.#0", "74,557.31"},
    {"-74557.304961", "#,###,###,##0.#0;(#,###,###,##0.#0)", "(74,557.30)"},
    {"1499.95", "#,##0,", "1"},
    {"0.0049", "0%", "0%"},
    {"0.00495", "0.0%", "0.5%"},
    {"-0.4", "###,###,###,##0;(###,###,###,##0)", "(0)"},
    {"-0.00001", "###,###,##0.#0;(###,###,##0.#0)", "(0.00)"},
    {"(0.3)", "0;(0);\"cero\"", "(0)"},
    {"-0", "0;(0);\"cero\"", "cero"},
    {"0.3", "0;(0);\"cero\"", "0"},
    {"-0.4", "###,###,###,##0", "0"},
    {"-0.6", "###,###,###,##0", "-1"},
};

template <std::size_t N>
void expectTexts(const TextCase (&cases)[N]) {
    for (const TextCase& c : cases) {
        EXPECT_EQ(vb::Format(QString::fromUtf8(c.text), c.pattern).toStdString(), c.expected)
            << "Format(\"" << c.text << "\", \"" << c.pattern << "\")";
    }
}

TEST(VbFormat, TextsAreRoundedOnceInTheSectionOfTheirSign) {
    expectTexts(kRoundedOnceCases);
}

TEST(VbFormat, Texts) {
    expectTexts(kTextCases);
}

struct DateCase {
    QDate date;
    const char* pattern;
    const char* expected;
};

TEST(VbFormat, DatePatterns) {
    const DateCase cases[] = {
        {QDate(2009, 12, 31), "dd/mm/yyyy", "31/12/2009"}, {QDate(2009, 1, 5), "dd/mm/yyyy", "05/01/2009"},
        {QDate(2009, 1, 5), "yyyymmdd", "20090105"},       {QDate(2009, 1, 5), "YYYYMMDD", "20090105"},
        {QDate(2013, 11, 22), "ddmmyyyy", "22112013"},     {QDate(2009, 1, 5), "yyyy-mm-dd", "2009-01-05"},
        {QDate(2009, 1, 5), "d/m/yy", "5/1/09"},           {QDate(), "dd/mm/yyyy", ""},
    };
    for (const DateCase& c : cases) {
        EXPECT_EQ(vb::Format(c.date, c.pattern).toStdString(), c.expected) << c.pattern;
    }
}

TEST(VbFormat, NumberWithDatePatternCountsDaysFromDayZero) {
    EXPECT_EQ(vb::Format(40178, "dd/mm/yyyy").toStdString(), "31/12/2009");
    EXPECT_EQ(vb::Format(0, "dd/mm/yyyy").toStdString(), "30/12/1899");
}

TEST(VbFormat, TellsDatePatternsFromNumberPatterns) {
    EXPECT_TRUE(vb::isDatePattern(u"dd/mm/yyyy"));
    EXPECT_TRUE(vb::isDatePattern(u"YYYYMMDD"));
    EXPECT_FALSE(vb::isDatePattern(u"0#/0#/####"));
    EXPECT_FALSE(vb::isDatePattern(u"0\" dias\""));
    EXPECT_FALSE(vb::isDatePattern(u"###,##0"));
    EXPECT_FALSE(vb::isDatePattern(u"Standard"));
    EXPECT_FALSE(vb::isDatePattern(u"General Number"));
}

} // namespace
