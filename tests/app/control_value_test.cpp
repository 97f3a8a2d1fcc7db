#include "app/control_value.h"
#include "schema/schema.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>
#include <limits>

namespace {

const schema::Table& table(const char* name) {
    const schema::Table* t = schema::findTable(QString::fromLatin1(name));
    if (!t)
        throw std::runtime_error(std::string("no table ") + name);
    return *t;
}

// A box-107 difference row of a made-up taxpayer.
QVariantList difcas(const QVariant& docId, const QVariant& importa, const QVariant& declar,
                    const QVariant& diferen) {
    return {6,
            docId,
            QStringLiteral("2009"),
            QStringLiteral("7724"),
            QStringLiteral("107"),
            importa,
            declar,
            diferen,
            QVariant()};
}

// F7712DIVIDEND: the key, num_RUC, des_entpagadora, fec_retenida (a date), two amounts, cnumero.
QVariantList dividendRow(const QVariant& date) {
    return {6,
            QStringLiteral("10000000001"),
            QStringLiteral("2009"),
            QStringLiteral("7724"),
            QStringLiteral("20100000002"),
            QStringLiteral("ACME"),
            date,
            QStringLiteral("100"),
            QStringLiteral("4.1"),
            QVariant()};
}

TEST(NumeroControl, ValuesOfDifferenceRows) {
    const schema::Table& t = table("F7718DIFCAS");
    ASSERT_EQ(t.controlColumns, 5);
    const struct {
        const char* name;
        QVariantList row;
        const char* expected;
    } cases[] = {
        {"the worked example", difcas("10000000001", "1500", "1200", "1"), "847025"},
        {"blanks around texts are not weighed", difcas(" 10000000001 ", " 1500", "1200 ", " 1 "), "847025"},
        {"a number kept as text counts by its value", difcas("00010000000001", "1500", "1200", "1"),
         "847025"},
        {"non-digits in the numeric part count 0", difcas("12A", "1500", "1200", "1"), "846025"},
        {"a letter-led text counts 0", difcas("E001", "1500", "1200", "1"), "846025"},
        {"a negative sum gives the digits of its size", difcas("-20000000000", "1500", "1200", "1"),
         "154025"},
        {"null and empty columns add nothing", difcas("10000000001", "1500", QVariant(), ""), "847491"},
        {"the last column takes no part",
         [] {
             QVariantList r = difcas("10000000001", "1500", "1200", "1");
             r.back() = QStringLiteral("999999");
             return r;
         }(),
         "847025"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::NumeroControl(t, c.row), QString::fromLatin1(c.expected)) << c.name;

    // Changing any column before the last changes the value.
    EXPECT_NE(app::NumeroControl(t, difcas("10000000001", "1500", "1201", "1")), QStringLiteral("847025"));
}

TEST(NumeroControl, ColumnsCountByTheirType) {
    const schema::Table& t = table("F7712DIVIDEND");
    const auto row = dividendRow;
    // In the text part a date weighs as its eight digits "yyyymmdd".
    EXPECT_EQ(app::NumeroControl(t, row(QStringLiteral("2009-05-31"))), QStringLiteral("742405"));
    EXPECT_EQ(app::NumeroControl(t, row(QDate(2009, 5, 31))), QStringLiteral("742405"));
    // In the numeric part it counts as the number yyyymmdd.
    EXPECT_EQ(app::NumeroControl(t, row(QStringLiteral("2009-05-31")), 7), QStringLiteral("273580"));
    // A missing date adds nothing.
    EXPECT_EQ(app::NumeroControl(t, row(QVariant()), 7), QStringLiteral("742580"));
}

TEST(NumeroControl, CharactersWeighByTheirWindows1252Code) {
    const schema::Table& t = table("F7714ITF"); // key, num_RUC | des_razon, mto_retenido | cnumero
    const QVariantList row{6,
                           QStringLiteral("10000000001"),
                           QStringLiteral("2009"),
                           QStringLiteral("7724"),
                           QStringLiteral("20100000002"),
                           QStringLiteral("Ñ€"), // 209 and 128 in the code page
                           QStringLiteral("15"),
                           QVariant()};
    EXPECT_EQ(app::NumeroControl(t, row), QStringLiteral("742620"));
}

TEST(NumeroControl, RowWithoutTextPartEndsInZeros) {
    const schema::Table& t = table("F7716CONDOMI");
    const QVariantList row{6,
                           QStringLiteral("10000000001"),
                           QStringLiteral("2009"),
                           QStringLiteral("7724"),
                           1,
                           QStringLiteral("41234567"),
                           QVariant()};
    EXPECT_EQ(app::NumeroControl(t, row), QStringLiteral("308000"));
}

// Values the general conversions give, kept however the computation is sped up.
TEST(NumeroControl, NumbersSignsDatesAndCharactersOfEveryKind) {
    const schema::Table& difcasTable = table("F7718DIFCAS");
    const struct {
        const char* name;
        QVariantList row;
        const char* expected;
    } difcasCases[] = {
        {"a plus sign", difcas("+5", "1500", "1200", "1"), "851025"},
        {"a point last", difcas("5.", "1500", "1200", "1"), "851025"},
        {"a point first", difcas(".5", "1500", "1200", "1"), "847025"},
        {"an exponent", difcas("1.5e3", "1500", "1200", "1"), "346025"},
        {"minus zero", difcas("-0", "1500", "1200", "1"), "846025"},
        {"beyond the exact whole numbers", difcas("9007199254740993", "1500", "1200", "1"), "840025"},
        {"nineteen digits", difcas("1234567890123456789", "1500", "1200", "1"), "496025"},
        {"a fraction", difcas("10000000001.75", "1500", "1200", "1"), "848025"},
        {"a number in a number column",
         [] {
             QVariantList r = difcas("10000000001", "1500", "1200", "1");
             r[0] = 6.5;
             return r;
         }(),
         "848025"},
        {"Latin-1 letters", difcas("10000000001", "ÁÉÍÓÚ ñ", "1200", "1"), "847557"},
        {"a control character of the page",
         difcas("10000000001", QString(QChar(0x81)) + QStringLiteral("x"), "1200", "1"), "847903"},
        {"letters beyond the page", difcas("10000000001", QStringLiteral("Āb"), "1200", "1"), "847793"},
        {"a character beyond the basic plane",
         difcas("10000000001", QStringLiteral("a\U0001F600b"), "1200", "1"), "847051"},
        {"the page's own letters", difcas("10000000001", QStringLiteral("Š—™"), "1200", "1"), "847433"},
    };
    for (const auto& c : difcasCases)
        EXPECT_EQ(app::NumeroControl(difcasTable, c.row), QString::fromLatin1(c.expected)) << c.name;

    const schema::Table& dividend = table("F7712DIVIDEND");
    const auto row = dividendRow;
    const struct {
        const char* name;
        QVariant date;
        const char* expected;
        const char* counted; // with the date among the numeric columns
    } dateCases[] = {
        {"a year of three digits", QDate(999, 1, 2), "742411", "844580"},
        {"the last day of the year", QDate(2009, 12, 31), "742392", "973580"},
        {"a day-first text", QStringLiteral("31/12/2009"), "742392", "973580"},
        {"a date with its time", QDateTime(QDate(2009, 7, 4), QTime(13, 5)), "742420", "446580"},
        {"an impossible date", QStringLiteral("2009-02-30"), "742580", "742580"},
    };
    for (const auto& c : dateCases) {
        EXPECT_EQ(app::NumeroControl(dividend, row(c.date)), QString::fromLatin1(c.expected)) << c.name;
        EXPECT_EQ(app::NumeroControl(dividend, row(c.date), 7), QString::fromLatin1(c.counted)) << c.name;
    }
}

// Whole numbers as the engine hands them to a copy (integers, not texts) weigh and count as their
// decimal text does, in either part, at any size and sign.
TEST(NumeroControl, WholeNumbersOfEverySize) {
    const schema::Table& t = table("F7716CONDOMI"); // key, tip_doc_con, num_RUC | cnumero
    const auto row = [](const QVariant& tipDoc) {
        return QVariantList{6,
                            QStringLiteral("10000000001"),
                            QStringLiteral("2009"),
                            QStringLiteral("7724"),
                            tipDoc,
                            QStringLiteral("41234567"),
                            QVariant()};
    };
    const struct {
        QVariant value;
        const char* weighed; // tip_doc_con in the text part
        const char* counted; // tip_doc_con in the numeric part
    } cases[] = {
        {0, "740948", "740900"},
        {QVariant(qlonglong(7)), "740955", "747900"},
        {QVariant(qlonglong(-7)), "740055", "733900"},
        {QVariant(short(255)), "740215", "995900"},
        {QVariant(qlonglong(123456789012345678)), "740957", "424900"},
        {QVariant(std::numeric_limits<qlonglong>::min()), "740026", "568900"},
        {QVariant(std::numeric_limits<int>::min()), "740409", "092900"},
        {QVariant(std::numeric_limits<uint>::max()), "740868", "035900"},
    };
    for (const auto& c : cases) {
        const QVariantList r = row(c.value);
        EXPECT_EQ(app::NumeroControl(t, r, 4).toStdString(), c.weighed) << c.value.toString().toStdString();
        EXPECT_EQ(app::NumeroControl(t, r, 5).toStdString(), c.counted) << c.value.toString().toStdString();
        // A copy hands the values without the control column.
        const std::span<const QVariant> leading(r.constData(), static_cast<std::size_t>(r.size() - 1));
        EXPECT_EQ(app::controlValueOf(t, leading, 4).toStdString(), c.weighed);
    }
    const QVariantList shortRow{6, QStringLiteral("1"), QStringLiteral("2009")};
    EXPECT_THROW(app::controlValueOf(t, std::span<const QVariant>(shortRow.constData(), 3), 4),
                 std::invalid_argument);
}

TEST(NumeroControl, ARowOfAnotherShapeIsRefused) {
    EXPECT_THROW(app::NumeroControl(table("F7718DIFCAS"), QVariantList{6, QStringLiteral("1")}),
                 std::invalid_argument);
}

} // namespace
