/*
 * Drives MaskedEdit through real key events, writes by code, focus events and the clipboard. A
 * fresh field shows the empty text of a date mask, and whatever writes the text, the widget keeps
 * the fitted form, with prompts and fixed characters in place. It reports through TextBox::change
 * and honours the key press filter and the locked setting that TextBox offers, so these tests
 * trace how the mask's rules combine with them.
 */
#include "platform/ui/masked_edit.h"
#include "tests/platform/ui/key_input.h"
#include "tests/platform/ui/widget_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <vector>

namespace ui {
namespace {

using testing_support::press;
using testing_support::type;

class MaskedEditTest : public testing_support::WidgetTest {};

TEST_F(MaskedEditTest, TextKeepsPromptsAndFixedCharactersWhateverWroteIt) {
    MaskedEdit date;
    EXPECT_EQ(date.text(), QStringLiteral("__/__/____"));
    EXPECT_TRUE(date.isEmpty());

    // The cursor is placed first because typed digits go to the first position at or after it.
    date.setCursorPosition(0);
    type(date, QStringLiteral("3112"));
    EXPECT_EQ(date.text(), QStringLiteral("31/12/____"));
    EXPECT_FALSE(date.isEmpty());
    EXPECT_FALSE(date.isComplete());

    // Typing the 2 left the cursor past the second slash, so Backspace steps back over that slash
    // and prompts the 2.
    press(date, Qt::Key_Backspace);
    EXPECT_EQ(date.text(), QStringLiteral("31/1_/____"));

    date.setText(QStringLiteral("15/03/1990"));
    EXPECT_TRUE(date.isComplete());
    date.setText(QString());
    EXPECT_EQ(date.text(), QStringLiteral("__/__/____"));
    // A bare run of digits is spread across the positions, as MaskText::fit does.
    date.setText(QStringLiteral("01022009"));
    EXPECT_EQ(date.text(), QStringLiteral("01/02/2009"));
    date.clear();
    EXPECT_EQ(date.text(), QStringLiteral("__/__/____"));
}

// After setText the caret sits past the last position. An entry for another reason or by window
// activation must move it to the first position, so the eight typed digits fill the whole date. A
// mouse entry keeps the caret where it was, 3 here.
TEST_F(MaskedEditTest, EnteredAfterAWriteByCodeTypingStartsAtTheFirstPosition) {
    for (const Qt::FocusReason reason : {Qt::OtherFocusReason, Qt::ActiveWindowFocusReason}) {
        MaskedEdit date;
        date.setText(QStringLiteral("15/03/1990"));
        date.setText(QString()); // the caret is left after the last position
        QFocusEvent entered(QEvent::FocusIn, reason);
        QApplication::sendEvent(&date, &entered);
        type(date, QStringLiteral("01022009"));
        EXPECT_EQ(date.text(), QStringLiteral("01/02/2009")) << reason;
    }

    MaskedEdit clicked;
    clicked.setCursorPosition(3);
    QFocusEvent byMouse(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(&clicked, &byMouse);
    EXPECT_EQ(clicked.cursorPosition(), 3);
}

// Rewriting the empty text, writing the same fitted text and the refused 'x' change nothing. The
// two accepted digits and the clear are the only changes, so the listener sees exactly three
// texts.
TEST_F(MaskedEditTest, ChangeRunsOnlyWhenTheFittedTextChanges) {
    MaskedEdit date;
    std::vector<QString> seen;
    QObject::connect(&date, &TextBox::change, [&] { seen.push_back(date.text()); });
    date.setText(QString());                    // already empty
    date.setText(QStringLiteral("__/__/____")); // the same
    date.setCursorPosition(0);
    type(date, QStringLiteral("0x1")); // the letter is refused
    date.clear();
    const std::vector<QString> expected{QStringLiteral("0_/__/____"), QStringLiteral("01/__/____"),
                                        QStringLiteral("__/__/____")};
    EXPECT_EQ(seen, expected);
}

// Delete at 0 prompts index 0. Typing over the selection first prompts every selected digit
// position and then writes the digit at the selection's start.
TEST_F(MaskedEditTest, DeleteTypingOverASelectionAndPasteKeepTheMask) {
    MaskedEdit date;
    date.setText(QStringLiteral("31/12/2009"));
    date.setCursorPosition(0);
    press(date, Qt::Key_Delete);
    EXPECT_EQ(date.text(), QStringLiteral("_1/12/2009"));

    date.setSelection(3, 7); // "12/2009"
    type(date, QStringLiteral("0"));
    EXPECT_EQ(date.text(), QStringLiteral("_1/0_/____"));

    QApplication::clipboard()->setText(QStringLiteral("05/2010"));
    date.setCursorPosition(3);
    // Ctrl+V pastes from the cursor at 3, and the pasted slash falls on the mask's own slash, so
    // month and year land in their positions.
    press(date, Qt::Key_V, {}, Qt::ControlModifier);
    EXPECT_EQ(date.text(), QStringLiteral("_1/05/2010"));
}

// A fixed year leaves only two positions. The key press filter sees every typed character, the
// third '1' included, before the mask finds it no place.
TEST_F(MaskedEditTest, MonthOfAFixedYearAndTheKeyFilters) {
    MaskedEdit period;
    period.setMask(QStringLiteral("##/\\2\\0\\0\\9"));
    EXPECT_EQ(period.text(), QStringLiteral("__/2009"));
    std::vector<char16_t> seen;
    period.setKeyPressFilter([&](char16_t key) {
        seen.push_back(key);
        return key;
    });
    period.setCursorPosition(0);
    type(period, QStringLiteral("031"));
    EXPECT_EQ(period.text(), QStringLiteral("03/2009")); // the third digit finds no place
    EXPECT_EQ(seen, (std::vector<char16_t>{u'0', u'3', u'1'}));
    EXPECT_TRUE(period.isComplete());
}

// A locked field ignores typed digits, Delete and Backspace, yet setText still writes to it.
TEST_F(MaskedEditTest, LockedFieldTakesWritesByCodeOnly) {
    MaskedEdit date;
    date.setLocked(true);
    date.setCursorPosition(0);
    type(date, QStringLiteral("12"));
    press(date, Qt::Key_Delete);
    EXPECT_EQ(date.text(), QStringLiteral("__/__/____"));
    date.setText(QStringLiteral("01/01/1850"));
    press(date, Qt::Key_Backspace);
    EXPECT_EQ(date.text(), QStringLiteral("01/01/1850"));
}

} // namespace
} // namespace ui
