#include "app/control_value.h"
#include "platform/db/database.h"
#include "schema/schema.h"

#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>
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

// Every case is computed twice: directly over the row, and by a statement that copies rows, through
// the function the save defines, over the row's values bound to it. The statement must give what
// the direct computation gives over the values as the engine hands them over.
class NumeroControlTest : public ::testing::Test {
protected:
    NumeroControlTest()
        : database_(db::Database::open(dir_.filePath(QStringLiteral("control.sqlite")), {.create = true})) {}

    // The control value a statement computes over the row (its last value takes no part).
    QString throughStatement(const schema::Table& t, const QVariantList& row, int n) {
        app::defineNumeroControl(*database_, QStringLiteral("NumeroControl"), t);
        QVariantList params{n};
        params += row.mid(0, row.size() - 1);
        return database_
            ->scalar(QStringLiteral("SELECT NumeroControl(") + db::placeholders(params.size()) +
                         QLatin1Char(')'),
                     params)
            .toString();
    }

    // The row's values as the engine hands them to a function once bound.
    QVariantList handedOver(const QVariantList& row) {
        const db::Recordset rs =
            database_->query(QStringLiteral("SELECT ") + db::placeholders(row.size()), row);
        QVariantList out;
        for (int i = 0; i < rs.columnCount(); ++i)
            out << rs.value(0, i);
        return out;
    }

    void expectControl(const schema::Table& t, const QVariantList& row, int n, const char* expected,
                       const std::string& what) {
        EXPECT_EQ(app::NumeroControl(t, row, n).toStdString(), expected) << what;
        EXPECT_EQ(throughStatement(t, row, n), app::NumeroControl(t, handedOver(row), n)) << what << " (SQL)";
    }
    void expectControl(const schema::Table& t, const QVariantList& row, const char* expected,
                       const std::string& what) {
        expectControl(t, row, t.controlColumns, expected, what);
    }

private:
    QTemporaryDir dir_;
    std::unique_ptr<db::Database> database_;
};

TEST_F(NumeroControlTest, ValuesOfDifferenceRows) {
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
        expectControl(t, c.row, c.expected, c.name);

    // Changing any column before the last changes the value.
    EXPECT_NE(app::NumeroControl(t, difcas("10000000001", "1500", "1201", "1")), QStringLiteral("847025"));
}

TEST_F(NumeroControlTest, ColumnsCountByTheirType) {
    const schema::Table& t = table("F7712DIVIDEND");
    const auto row = dividendRow;
    // In the text part a date weighs as its eight digits "yyyymmdd".
    expectControl(t, row(QStringLiteral("2009-05-31")), "742405", "an ISO text");
    expectControl(t, row(QDate(2009, 5, 31)), "742405", "a date");
    // In the numeric part it counts as the number yyyymmdd.
    expectControl(t, row(QStringLiteral("2009-05-31")), 7, "273580", "counted");
    // A missing date adds nothing.
    expectControl(t, row(QVariant()), 7, "742580", "no date");
}

TEST_F(NumeroControlTest, CharactersWeighByTheirWindows1252Code) {
    const schema::Table& t = table("F7714ITF"); // key, num_RUC | des_razon, mto_retenido | cnumero
    const QVariantList row{6,
                           QStringLiteral("10000000001"),
                           QStringLiteral("2009"),
                           QStringLiteral("7724"),
                           QStringLiteral("20100000002"),
                           QStringLiteral("Ñ€"), // 209 and 128 in the code page
                           QStringLiteral("15"),
                           QVariant()};
    expectControl(t, row, "742620", "Ñ€");
}

TEST_F(NumeroControlTest, RowWithoutTextPartEndsInZeros) {
    const schema::Table& t = table("F7716CONDOMI");
    const QVariantList row{6,
                           QStringLiteral("10000000001"),
                           QStringLiteral("2009"),
                           QStringLiteral("7724"),
                           1,
                           QStringLiteral("41234567"),
                           QVariant()};
    expectControl(t, row, "308000", "no text part");
}

// Values the general conversions give, kept however the computation is sped up.
TEST_F(NumeroControlTest, NumbersSignsDatesAndCharactersOfEveryKind) {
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
        expectControl(difcasTable, c.row, c.expected, c.name);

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
        expectControl(dividend, row(c.date), c.expected, c.name);
        expectControl(dividend, row(c.date), 7, c.counted, c.name);
    }
}

// Whole numbers as the engine hands them to a copy (integers, not texts) weigh and count as their
// decimal text does, in either part, at any size and sign.
TEST_F(NumeroControlTest, WholeNumbersOfEverySize) {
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
        const std::string name = c.value.toString().toStdString();
        expectControl(t, r, 4, c.weighed, name);
        expectControl(t, r, 5, c.counted, name);
        // A copy hands the values without the control column.
        const std::span<const QVariant> leading(r.constData(), static_cast<std::size_t>(r.size() - 1));
        EXPECT_EQ(app::controlValueOf(t, leading, 4).toStdString(), c.weighed);
    }
    const QVariantList shortRow{6, QStringLiteral("1"), QStringLiteral("2009")};
    EXPECT_THROW(app::controlValueOf(t, std::span<const QVariant>(shortRow.constData(), 3), 4),
                 std::invalid_argument);
}

// Values a statement can hand over that a row of the program seldom holds: every type of the
// engine in every kind of column, texts longer than the function's own room and characters of
// every width.
TEST_F(NumeroControlTest, EveryTypeAStatementHandsOverInEveryKindOfColumn) {
    const schema::Table& t = table("F7712DIVIDEND"); // numbers, texts and a date in both parts
    const QVariant values[] = {
        QVariant(),
        QVariant(qlonglong(20090531)),
        QVariant(-12.75),
        QVariant(1e20),
        QVariant(QByteArray("2009-05-31")),
        QStringLiteral("  2009-05-31  "),
        QString(300, u'7'),
        QString(300, u'a') + QStringLiteral("Ñ€"),
        QStringLiteral("a\U0001F600b"),
    };
    for (std::size_t v = 0; v < std::size(values); ++v) {
        for (int column = 0; column + 1 < static_cast<int>(t.columns.size()); ++column) {
            QVariantList r = dividendRow(QStringLiteral("2009-05-31"));
            r[column] = values[v];
            for (int n : {0, column, column + 1, 9}) {
                const std::string what = "value " + std::to_string(v) + " in column " +
                                         std::to_string(column) + ", n " + std::to_string(n);
                EXPECT_EQ(throughStatement(t, r, n), app::NumeroControl(t, handedOver(r), n)) << what;
            }
        }
    }
}

TEST_F(NumeroControlTest, ARowOfAnotherShapeIsRefused) {
    EXPECT_THROW(app::NumeroControl(table("F7718DIFCAS"), QVariantList{6, QStringLiteral("1")}),
                 std::invalid_argument);
}

} // namespace
