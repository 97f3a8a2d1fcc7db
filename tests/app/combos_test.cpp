/*
 * Tests ui::ComboBox, which stores each item's full text and optional code but may show a shorter
 * text, and the app functions that fill it from PARAM, select a code and size its drop-down. The
 * box emits click whenever code changes its index, and SeleccionaCombo relies on this by stepping
 * through items so the handler runs for each. The Llena functions add the same items the
 * ItemsCombo builders return. LlenaComboParam appends, while the code, description and
 * document-type fillers clear first.
 */
#include "app/windows/combos.h"
#include "tests/app/installed_database.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The items of a combo, in order.
QStringList itemsOf(const ui::ComboBox& combo) {
    // Reads List(i), the full stored text, not the text the box shows.
    QStringList out;
    for (int i = 0; i < combo.ListCount(); ++i)
        out << combo.List(i);
    return out;
}

TEST(ComboBox, BehavesAsTheOriginalsDropDownList) {
    ui::ComboBox combo;
    int clicks = 0;
    QObject::connect(&combo, &ui::ComboBox::click, [&] { ++clicks; });

    combo.AddItem(QStringLiteral("01     UNO  "));
    combo.AddItem(QStringLiteral("02     DOS"));
    // Adding items chooses none, so Text is empty and no click is sent. Items are stored with
    // their trailing blanks.
    EXPECT_EQ(combo.ListIndex(), -1) << "adding items chooses none";
    EXPECT_EQ(combo.Text(), QString());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(combo.List(0), QStringLiteral("01     UNO  ")) << "items keep their blanks";

    // click is sent only on a change of index, so choosing 1 twice gives one click. Adding an item
    // afterwards keeps index 1.
    combo.setListIndex(1);
    EXPECT_EQ(clicks, 1) << "a choice made by code runs the click handler";
    EXPECT_EQ(combo.Text(), QStringLiteral("02     DOS"));
    combo.setListIndex(1);
    EXPECT_EQ(clicks, 1) << "choosing the chosen item is no change";
    combo.AddItem(QStringLiteral("03"));
    EXPECT_EQ(combo.ListIndex(), 1);

    // With three items, 3 and -2 throw out_of_range, while List on an index past the end returns
    // an empty string.
    EXPECT_THROW(combo.setListIndex(3), std::out_of_range);
    EXPECT_THROW(combo.setListIndex(-2), std::out_of_range);
    EXPECT_EQ(combo.List(7), QString());

    // Clear resets the index to -1 without sending click.
    combo.Clear();
    EXPECT_EQ(clicks, 1) << "clearing is no click";
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.ListCount(), 0);
}

TEST(ComboBox, ShowsWhatItsItemsShowAndKeepsTheirText) {
    ui::ComboBox combo;
    combo.AddItem(QStringLiteral("01  UNO      1 0"));
    // The mapper applies to every item, including item 0 added before it was set. Text and List
    // return the stored text, while currentText and itemText return the mapped one. The second
    // AddItem argument becomes ItemCode.
    combo.setShownText([](const QString& text) { return text.left(7).trimmed(); });
    combo.AddItem(QStringLiteral("02  DOS      2 1"), QStringLiteral("02"));
    EXPECT_EQ(combo.itemText(0), QStringLiteral("01  UNO"));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("02  DOS"));
    EXPECT_EQ(combo.List(1), QStringLiteral("02  DOS      2 1"));
    EXPECT_EQ(combo.ItemCode(1), QStringLiteral("02"));
    combo.setListIndex(1);
    EXPECT_EQ(combo.Text(), QStringLiteral("02  DOS      2 1"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("02  DOS"));
}

// The list width is set apart from the box width. droppedWidthFor(7, 40) is 7 × 38 = 266, two
// characters fewer than asked, and for 1 character 7 × -1 is clamped to 0.
TEST(ComboBox, DroppedWidthIsSetApartFromTheBox) {
    ui::ComboBox combo;
    combo.resize(120, 20);
    combo.setDroppedWidth(266);
    EXPECT_EQ(combo.droppedWidth(), 266);
    EXPECT_EQ(combo.width(), 120);
    EXPECT_EQ(ui::droppedWidthFor(7, 40), 266);
    EXPECT_EQ(ui::droppedWidthFor(7, 1), 0) << "never negative";
}

// combo is a child of form, whose font the width functions measure.
class CombosTest : public ::testing::Test {
protected:
    InstalledDatabase env;
    QWidget form;
    ui::ComboBox combo{&form};
};

// Gives the same 67 items as ItemsComboParam, chooses none and stores each code. The second call
// at the end appends all 67 again, giving 134.
TEST_F(CombosTest, ProfessionListEndsWithTheUnspecifiedProfession) {
    app::LlenaComboParam(combo, QStringLiteral("979"), QStringLiteral("*"), 60, 1);
    const QStringList items = itemsOf(combo);
    ASSERT_EQ(items.size(), 67); // empty item, 65 professions, "99"
    EXPECT_EQ(items.front(), QString());
    EXPECT_EQ(items[1], QStringLiteral("01     ABOGADO"));
    EXPECT_EQ(items.back(), QStringLiteral("99     PROFESION U OCUPACION NO ESPECIFICADA"));
    for (int i = 2; i < 66; ++i)
        EXPECT_LE(items[i - 1].mid(7).compare(items[i].mid(7), Qt::CaseInsensitive), 0) << "by description";
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.ItemCode(1), QStringLiteral("01")) << "each item carries its code";
    EXPECT_EQ(combo.ItemCode(0), QString());

    // The same items, without a widget, for the rules that need them.
    const std::vector<app::ComboItem> plain =
        app::ItemsComboParam(QStringLiteral("979"), QStringLiteral("*"), 60, 1);
    ASSERT_EQ(plain.size(), 67u);
    EXPECT_EQ(plain.back().text, items.back());
    EXPECT_EQ(plain.back().code, QStringLiteral("99"));

    // It does not clear: a second call appends everything again.
    app::LlenaComboParam(combo, QStringLiteral("979"), QStringLiteral("*"), 60, 1);
    EXPECT_EQ(combo.ListCount(), 134);
}

TEST_F(CombosTest, ProfessionListWithoutTheUnspecifiedRowEndsEmpty) {
    env.database().execute(
        QStringLiteral("DELETE FROM [PARAM] WHERE [Numero] = '979' AND [Argumento] = '99'"));
    env.insertParam(QStringLiteral("979"), QStringLiteral("70"),
                    QString(15, QLatin1Char(' ')) + QStringLiteral("X"));
    app::LlenaComboParam(combo, QStringLiteral("979"), QStringLiteral("*"), 60, 1);
    const QStringList items = itemsOf(combo);
    EXPECT_EQ(items.back(), QString());
    EXPECT_TRUE(items.contains(QStringLiteral("70     "))) << "a description starting with 15 blanks is none";
}

// The second call leaves 0 items, not 9, so LlenaComboParamCodigo clears before filling, and the
// quoted pattern matches nothing.
TEST_F(CombosTest, PatternIsAValueNotPartOfTheStatement) {
    app::LlenaComboParamCodigo(combo, QStringLiteral("979"), QStringLiteral("0#"), 10, 1, false);
    EXPECT_EQ(combo.ListCount(), 9);
    app::LlenaComboParamCodigo(combo, QStringLiteral("979"), QStringLiteral("' OR ''='"), 10, 1, false);
    EXPECT_EQ(combo.ListCount(), 0);
}

TEST_F(CombosTest, CodeListsByCodeAndByDescription) {
    app::LlenaComboParamCodigo(combo, QStringLiteral("833"), QStringLiteral("*"), 30, 1, true);
    QStringList items = itemsOf(combo);
    ASSERT_EQ(items.size(), 7);
    EXPECT_EQ(items[0], QString(75, QLatin1Char(' ')));
    EXPECT_EQ(items[1], QStringLiteral("1") + QString(11, QLatin1Char(' ')) + QStringLiteral("     Ley "));
    EXPECT_EQ(items[6].left(1), QStringLiteral("9"));

    // The 7 items of table 833 are replaced by 3, so LlenaComboParamDesc also clears first.
    app::LlenaComboParamDesc(combo, QStringLiteral("679"), QStringLiteral("*"), 50, 1, false);
    items = itemsOf(combo);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], QStringLiteral("1") + QString(16, QLatin1Char(' ')) + QStringLiteral("BANCARIO"));
    EXPECT_EQ(items[1].mid(17), QStringLiteral("OTROS"));
    EXPECT_EQ(items[2].mid(17), QStringLiteral("TITULIZACION"));
}

TEST_F(CombosTest, CodeListKeepsOnlyTheRowsFlaggedAtAPosition) {
    env.insertParam(QStringLiteral("678"), QStringLiteral("8"),
                    QStringLiteral("NO OFRECIDO").leftJustified(69, QLatin1Char(' ')) + QStringLiteral("01"));
    app::LlenaComboParamCodigo(combo, QStringLiteral("678"), QStringLiteral("*"), 65, 1, false, 70);
    EXPECT_EQ(combo.ListCount(), 7);
    // 8 after 7 rather than 15, since the combo is cleared between the calls.
    app::LlenaComboParamCodigo(combo, QStringLiteral("678"), QStringLiteral("*"), 65, 1, false);
    EXPECT_EQ(combo.ListCount(), 8);
}

TEST_F(CombosTest, DocumentTypesAtTheirUsagePosition) {
    app::LlenaComboTipoDoc(combo, 96, true);
    const QStringList items = itemsOf(combo);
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

    // Four items after five: the combo is cleared first and no blank item is added.
    app::LlenaComboTipoDoc(combo, 96, false);
    EXPECT_EQ(combo.ListCount(), 4) << "cleared first, no blank item";
}

// SeleccionaCombo sets each index from 0 up to the match, so the handler sees the blank item, then
// 06, then 01, and the index ends at 2. With no match it stops on the last item, an empty code
// picks item 0, and an empty combo stays at -1.
TEST_F(CombosTest, SeleccionaComboWalksTheItemsRunningTheClickHandler) {
    app::LlenaComboTipoDoc(combo, 96, true);
    QStringList clicked;
    QObject::connect(&combo, &ui::ComboBox::click, [&] { clicked << combo.Text().left(2); });

    app::SeleccionaCombo(combo, QStringLiteral("01"), 2);
    EXPECT_EQ(combo.ListIndex(), 2);
    EXPECT_EQ(clicked, (QStringList{"  ", "06", "01"}));

    clicked.clear();
    app::SeleccionaCombo(combo, QStringLiteral("42"), 2);
    EXPECT_EQ(combo.ListIndex(), combo.ListCount() - 1) << "no match leaves the last item";

    app::SeleccionaCombo(combo, QString(), 2);
    EXPECT_EQ(combo.ListIndex(), 0) << "the empty code chooses the blank item";

    ui::ComboBox empty;
    app::SeleccionaCombo(empty, QStringLiteral("06"), 2);
    EXPECT_EQ(empty.ListIndex(), -1);
}

// Gives the index that SeleccionaCombo ends on, without a widget.
TEST(PosicionEnCombo, StopsWhereSeleccionaComboStops) {
    const std::vector<QString> texts{QStringLiteral("   "), QStringLiteral("01  -  DNI"),
                                     QStringLiteral("06  -  RUC")};
    EXPECT_EQ(app::PosicionEnCombo(texts, QStringLiteral(" 06 "), 2), 2);
    EXPECT_EQ(app::PosicionEnCombo(texts, QString(), 2), 0) << "the blank item matches an empty code";
    EXPECT_EQ(app::PosicionEnCombo(texts, QStringLiteral("42"), 2), 2) << "no match: the last item";
    EXPECT_EQ(app::PosicionEnCombo({}, QStringLiteral("06"), 2), -1);
}

// FijaAnchoCombo with 40 sets w × 38, the same two-character reduction as droppedWidthFor.
// AjustaAnchoCombo uses the longest item, 30 characters, giving w × 28.
TEST_F(CombosTest, DropDownWidthsFollowTheFormsAverageCharacter) {
    const int w = ui::averageCharWidth(form.font());
    ASSERT_GT(w, 0);
    app::FijaAnchoCombo(form, combo, 40);
    EXPECT_EQ(combo.droppedWidth(), w * 38);

    combo.AddItem(QStringLiteral("12345"));
    combo.AddItem(QString(30, QLatin1Char('x')));
    app::AjustaAnchoCombo(form, combo);
    EXPECT_EQ(combo.droppedWidth(), w * 28);
}

} // namespace
