#include "app/control_value.h"
#include "schema/schema.h"

#include <QDate>
#include <gtest/gtest.h>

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
    // F7712DIVIDEND: the key, num_RUC, des_entpagadora, fec_retenida (a date), two amounts, cnumero.
    const schema::Table& t = table("F7712DIVIDEND");
    const auto row = [](const QVariant& date) {
        return QVariantList{6,
                            QStringLiteral("10000000001"),
                            QStringLiteral("2009"),
                            QStringLiteral("7724"),
                            QStringLiteral("20100000002"),
                            QStringLiteral("ACME"),
                            date,
                            QStringLiteral("100"),
                            QStringLiteral("4.1"),
                            QVariant()};
    };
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

TEST(NumeroControl, ARowOfAnotherShapeIsRefused) {
    EXPECT_THROW(app::NumeroControl(table("F7718DIFCAS"), QVariantList{6, QStringLiteral("1")}),
                 std::invalid_argument);
}

} // namespace
