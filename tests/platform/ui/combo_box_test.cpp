/*
 * Tests ComboBox as a drop-down list of full-text items. Setting the choice by index emits click
 * only on a real change. An optional shown-text function changes what each item displays while
 * List() and Text() keep the full text. The opened list has its own width, computed from an
 * average character width.
 */
#include "platform/ui/combo_box.h"
#include "tests/platform/ui/widget_fixture.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace ui {
namespace {

class ComboBoxTest : public testing_support::WidgetTest {};

TEST_F(ComboBoxTest, BehavesAsADropDownListOfFixedColumnItems) {
    ComboBox combo;
    int clicks = 0;
    QObject::connect(&combo, &ComboBox::click, [&] { ++clicks; });

    // Trailing blanks stay part of the item's text.
    combo.AddItem(QStringLiteral("01     UNO  "));
    combo.AddItem(QStringLiteral("02     DOS"));
    EXPECT_EQ(combo.ListIndex(), -1) << "adding items chooses none";
    EXPECT_EQ(combo.Text(), QString());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(combo.List(0), QStringLiteral("01     UNO  ")) << "items keep their blanks";

    // A change made by code emits click, like one made by the user.
    combo.setListIndex(1);
    EXPECT_EQ(clicks, 1) << "a choice made by code runs the click handler";
    EXPECT_EQ(combo.Text(), QStringLiteral("02     DOS"));
    combo.setListIndex(1);
    EXPECT_EQ(clicks, 1) << "choosing the chosen item is no change";
    // Adding an item keeps the current choice.
    combo.AddItem(QStringLiteral("03"));
    EXPECT_EQ(combo.ListIndex(), 1);

    // With three items, 3 is past the end, and -2 is below the -1 that ListIndex reports for no
    // choice.
    EXPECT_THROW(combo.setListIndex(3), std::out_of_range);
    EXPECT_THROW(combo.setListIndex(-2), std::out_of_range);
    // An index out of range in List() gives an empty string instead of throwing.
    EXPECT_EQ(combo.List(7), QString());

    combo.Clear();
    EXPECT_EQ(clicks, 1) << "clearing is no click";
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.ListCount(), 0);
}

TEST_F(ComboBoxTest, ShowsWhatItsItemsShowAndKeepsTheirText) {
    ComboBox combo;
    combo.AddItem(QStringLiteral("01  UNO      1 0"));
    // Set after the first item, it still reshapes that item: the first seven characters, trimmed,
    // turn "01  UNO      1 0" into "01  UNO".
    combo.setShownText([](const QString& text) { return text.left(7).trimmed(); });
    // The second argument is the item's code, which ItemCode returns.
    combo.AddItem(QStringLiteral("02  DOS      2 1"), QStringLiteral("02"));
    EXPECT_EQ(combo.itemText(0), QStringLiteral("01  UNO")) << "items already there";
    EXPECT_EQ(combo.itemText(1), QStringLiteral("02  DOS"));
    EXPECT_EQ(combo.List(1), QStringLiteral("02  DOS      2 1"));
    EXPECT_EQ(combo.ItemCode(1), QStringLiteral("02"));
    combo.setListIndex(1);
    // Text() returns the full item, while currentText() returns the shown form.
    EXPECT_EQ(combo.Text(), QStringLiteral("02  DOS      2 1"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("02  DOS"));
}

TEST_F(ComboBoxTest, DroppedWidthIsSetApartFromTheBox) {
    ComboBox combo;
    combo.resize(120, 20);
    combo.setDroppedWidth(266);
    EXPECT_EQ(combo.droppedWidth(), 266);
    EXPECT_EQ(combo.width(), 120);
    // Forty characters of width 7, less two: 7 × 38 = 266.
    EXPECT_EQ(droppedWidthFor(7, 40), 266);
    // One character less two would be 7 × -1 = -7, which is clamped to 0.
    EXPECT_EQ(droppedWidthFor(7, 1), 0) << "never negative";

    // The opened list is measured in the form's average character, less two.
    const QWidget form;
    const int w = averageCharWidth(form.font());
    ASSERT_GT(w, 0);
    EXPECT_EQ(droppedWidthFor(w, 40), w * 38);
    EXPECT_EQ(droppedWidthFor(w, 30), w * 28);
}

} // namespace
} // namespace ui
