/*
 * Tests the item builders that work without a widget. They read PARAM rows of the installed
 * database and return ComboItem values, each pairing a fixed-width display text (a code padded to
 * a column, then the description) with its code. The tests cut texts with mid and left at those
 * widths. PosicionEnCombo finds where a code sits in a plain vector of those texts.
 */
#include "app/combo_items.h"
#include "tests/support/installed_database.h"

#include <gtest/gtest.h>

namespace {

// The texts of the items, in order.
QStringList textsOf(const std::vector<app::ComboItem>& items) {
    QStringList out;
    for (const app::ComboItem& item : items)
        out << item.text;
    return out;
}

// PosicionEnCombo takes a std::vector of texts rather than a QStringList, hence this second copy.
std::vector<QString> textVector(const std::vector<app::ComboItem>& items) {
    std::vector<QString> out;
    for (const app::ComboItem& item : items)
        out.push_back(item.text);
    return out;
}

class ComboItemsTest : public ::testing::Test {
protected:
    InstalledDatabase env;
};

// Item 0 is empty and has an empty code. Items 1 to 65 are in case-insensitive order of the text
// after the seven-character code column, and code 99 is placed last, outside that sorted run.
TEST_F(ComboItemsTest, ProfessionListEndsWithTheUnspecifiedProfession) {
    const std::vector<app::ComboItem> list =
        app::ItemsComboParam(env.database(), QStringLiteral("979"), QStringLiteral("*"), 60, 1);
    const QStringList items = textsOf(list);
    ASSERT_EQ(items.size(), 67); // empty item, 65 professions, "99"
    EXPECT_EQ(items.front(), QString());
    EXPECT_EQ(items[1], QStringLiteral("01     ABOGADO"));
    EXPECT_EQ(items.back(), QStringLiteral("99     PROFESION U OCUPACION NO ESPECIFICADA"));
    for (int i = 2; i < 66; ++i)
        EXPECT_LE(items[i - 1].mid(7).compare(items[i].mid(7), Qt::CaseInsensitive), 0) << "by description";
    EXPECT_EQ(list[1].code, QStringLiteral("01")) << "each item carries its code";
    EXPECT_EQ(list[0].code, QString());
    EXPECT_EQ(list.back().code, QStringLiteral("99"));
}

// Row 99 is removed and row 70 is added with a description of fifteen blanks and X. The list then
// ends in an empty item, and row 70 shows only its code padded to seven characters, so such a
// description counts as none.
TEST_F(ComboItemsTest, ProfessionListWithoutTheUnspecifiedRowEndsEmpty) {
    env.database().execute(
        QStringLiteral("DELETE FROM [PARAM] WHERE [Numero] = '979' AND [Argumento] = '99'"));
    env.insertParam(QStringLiteral("979"), QStringLiteral("70"),
                    QString(15, QLatin1Char(' ')) + QStringLiteral("X"));
    const QStringList items =
        textsOf(app::ItemsComboParam(env.database(), QStringLiteral("979"), QStringLiteral("*"), 60, 1));
    EXPECT_EQ(items.back(), QString());
    EXPECT_TRUE(items.contains(QStringLiteral("70     "))) << "a description starting with 15 blanks is none";
}

// Pattern 0# gives nine items, while a pattern full of quotes gives none instead of widening the
// match, which shows the pattern is bound as a value.
TEST_F(ComboItemsTest, PatternIsAValueNotPartOfTheStatement) {
    EXPECT_EQ(
        app::ItemsComboParamCodigo(env.database(), QStringLiteral("979"), QStringLiteral("0#"), 10, 1, false)
            .size(),
        9u);
    EXPECT_TRUE(app::ItemsComboParamCodigo(env.database(), QStringLiteral("979"), QStringLiteral("' OR ''='"),
                                           10, 1, false)
                    .empty());
}

// For table 833 with the blank item there are 7 items. The blank item is 75 spaces wide, and the
// others have the code padded to 12 characters. Table 679 without it gives 3 items with the code
// padded to 17, in description order.
TEST_F(ComboItemsTest, CodeListsByCodeAndByDescription) {
    QStringList items = textsOf(
        app::ItemsComboParamCodigo(env.database(), QStringLiteral("833"), QStringLiteral("*"), 30, 1, true));
    ASSERT_EQ(items.size(), 7);
    EXPECT_EQ(items[0], QString(75, QLatin1Char(' ')));
    EXPECT_EQ(items[1], QStringLiteral("1") + QString(11, QLatin1Char(' ')) + QStringLiteral("     Ley "));
    EXPECT_EQ(items[6].left(1), QStringLiteral("9"));

    items = textsOf(
        app::ItemsComboParamDesc(env.database(), QStringLiteral("679"), QStringLiteral("*"), 50, 1, false));
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], QStringLiteral("1") + QString(16, QLatin1Char(' ')) + QStringLiteral("BANCARIO"));
    EXPECT_EQ(items[1].mid(17), QStringLiteral("OTROS"));
    EXPECT_EQ(items[2].mid(17), QStringLiteral("TITULIZACION"));
}

// The added row carries 01 right after a 69-character description. Passing position 70 brings the
// count from 8 down to 7.
TEST_F(ComboItemsTest, CodeListKeepsOnlyTheRowsFlaggedAtAPosition) {
    env.insertParam(QStringLiteral("678"), QStringLiteral("8"),
                    QStringLiteral("NO OFRECIDO").leftJustified(69, QLatin1Char(' ')) + QStringLiteral("01"));
    EXPECT_EQ(app::ItemsComboParamCodigo(env.database(), QStringLiteral("678"), QStringLiteral("*"), 65, 1,
                                         false, 70)
                  .size(),
              7u);
    EXPECT_EQ(
        app::ItemsComboParamCodigo(env.database(), QStringLiteral("678"), QStringLiteral("*"), 65, 1, false)
            .size(),
        8u);
}

// Usage position 96 gives four document types. Each text is the two-character code, two blanks, a
// dash and two blanks, the name padded to 60, then from character 67 three fields such as 11 5 1.
// TextoVisibleTipoDoc keeps the code and trimmed name, and returns empty for the blank item.
TEST_F(ComboItemsTest, DocumentTypesAtTheirUsagePosition) {
    const QStringList items = textsOf(app::ItemsComboTipoDoc(env.database(), 96, true));
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[0], QString(75, QLatin1Char(' ')));
    QStringList names;
    for (int i = 1; i < items.size(); ++i)
        names << items[i].mid(7, 60).trimmed();
    EXPECT_EQ(names, (QStringList{"REG. UNICO DE CONTRIBUYENTES", "DOC. NACIONAL DE IDENTIDAD",
                                  "CARNET DE EXTRANJERIA", "PASAPORTE"}));

    const QString ruc = items[1];
    EXPECT_EQ(ruc.mid(0, 2), QStringLiteral("06"));
    EXPECT_EQ(ruc.mid(2, 5), QStringLiteral("  -  "));
    EXPECT_EQ(ruc.mid(7, 60),
              QStringLiteral("REG. UNICO DE CONTRIBUYENTES").leftJustified(60, QLatin1Char(' ')));
    EXPECT_EQ(ruc.mid(67), QStringLiteral("11 5 1"));
    EXPECT_EQ(items[2].mid(67), QStringLiteral("08 5 1")); // DNI
    EXPECT_EQ(items[4].mid(67), QStringLiteral("12 0 0")); // passport: letters, at most 12
    EXPECT_EQ(app::TextoVisibleTipoDoc(ruc), QStringLiteral("06  -  REG. UNICO DE CONTRIBUYENTES"));
    EXPECT_EQ(app::TextoVisibleTipoDoc(items[0]), QString());

    EXPECT_EQ(app::ItemsComboTipoDoc(env.database(), 96, false).size(), 4u) << "no blank item";
}

// Code 01 is at index 2. An unknown code gives the last index instead of -1, and an empty code
// gives 0, the blank item.
TEST_F(ComboItemsTest, ThePositionOfACodeAmongTheDocumentTypes) {
    const std::vector<QString> texts = textVector(app::ItemsComboTipoDoc(env.database(), 96, true));
    EXPECT_EQ(app::PosicionEnCombo(texts, QStringLiteral("01"), 2), 2);
    EXPECT_EQ(app::PosicionEnCombo(texts, QStringLiteral("42"), 2), static_cast<int>(texts.size()) - 1)
        << "no match leaves the last item";
    EXPECT_EQ(app::PosicionEnCombo(texts, QString(), 2), 0) << "the empty code chooses the blank item";
}

// " 06 " with its blanks still finds the RUC item at 2, and only an empty list gives -1.
TEST(PosicionEnCombo, StopsAtTheFirstMatchOrTheLastItem) {
    const std::vector<QString> texts{QStringLiteral("   "), QStringLiteral("01  -  DNI"),
                                     QStringLiteral("06  -  RUC")};
    EXPECT_EQ(app::PosicionEnCombo(texts, QStringLiteral(" 06 "), 2), 2);
    EXPECT_EQ(app::PosicionEnCombo(texts, QString(), 2), 0) << "the blank item matches an empty code";
    EXPECT_EQ(app::PosicionEnCombo(texts, QStringLiteral("42"), 2), 2) << "no match: the last item";
    EXPECT_EQ(app::PosicionEnCombo({}, QStringLiteral("06"), 2), -1);
}

} // namespace
