/*
 * Checks MaskText, which holds text shaped by a mask. Each # is a digit position and shows a
 * prompt, an underscore unless another prompt is passed. A backslash makes the next mask character
 * fixed, and any other mask character is fixed as it stands. fit() reshapes any written text onto
 * the mask, and isEmpty() and isComplete() judge the fitted text. type(), backspace() and erase()
 * take the current text and cursor and return an Edit with the new text and cursor, leaving the
 * MaskText itself unchanged.
 */
#include "platform/ui/mask_text.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(MaskTextTest, EmptyTextShowsFixedCharactersAndPrompts) {
    EXPECT_EQ(MaskText(QStringLiteral("##/##/####")).emptyText(), QStringLiteral("__/__/____"));
    // A backslashed digit and a bare digit (next line) both come out fixed, so both masks have the
    // same empty text, with only two positions.
    EXPECT_EQ(MaskText(QStringLiteral("##/\\2\\0\\0\\9")).emptyText(), QStringLiteral("__/2009"));
    EXPECT_EQ(MaskText(QStringLiteral("##/2009")).emptyText(), QStringLiteral("__/2009"));
    // The backslash makes the first # a fixed character, so only the second # is a position, and
    // it shows the passed prompt '*'.
    EXPECT_EQ(MaskText(QStringLiteral("\\##"), u'*').emptyText(), QStringLiteral("#*"));
}

// Traced by the cases, a written text as long as the mask keeps each digit that falls on a digit
// position and takes the mask's fixed characters. A shorter or longer text has its digits poured
// into the positions in order: "1503" fills four positions and leaves four prompts, and a ninth
// digit finds no position.
TEST(MaskTextTest, WritesAreFittedToTheMask) {
    const MaskText date(QStringLiteral("##/##/####"));
    const struct {
        const char* written;
        const char* held;
        bool empty;
        bool complete;
    } cases[] = {
        {"", "__/__/____", true, false},
        {"__/__/____", "__/__/____", true, false},
        {"15/03/1990", "15/03/1990", false, true},
        {"15/0_/19__", "15/0_/19__", false, false},
        {"15031990", "15/03/1990", false, true},
        {"1503", "15/03/____", false, false},
        {"15-03-1990", "15/03/1990", false,
         true}, // same length: digits stay, fixed characters are the mask's
        {"ab/cd/efgh", "__/__/____", true, false},
        {"150319901", "15/03/1990", false, true}, // a digit too many is dropped
    };
    for (const auto& c : cases) {
        const QString written = QString::fromLatin1(c.written);
        EXPECT_EQ(date.fit(written), QString::fromLatin1(c.held)) << c.written;
        // isEmpty is true only while no position holds a digit, and isComplete only while every
        // position does, so "15/0_/19__" is neither.
        EXPECT_EQ(date.isEmpty(written), c.empty) << c.written;
        EXPECT_EQ(date.isComplete(written), c.complete) << c.written;
    }
}

// A digit goes to the first digit position at or after the cursor, and the cursor lands past it
// and past any fixed characters that follow: a '1' at cursor 1 fills index 1 and leaves the cursor
// at 3. A fixed character typed on itself only steps over it, and any other character, or a full
// tail, gives no edit.
TEST(MaskTextTest, TypingFillsPromptPositionsAndSkipsFixedCharacters) {
    const MaskText date(QStringLiteral("##/##/####"));
    const struct {
        const char* before;
        int cursor;
        char16_t typed;
        bool taken;
        const char* after;
        int cursorAfter;
    } cases[] = {
        {"__/__/____", 0, u'3', true, "3_/__/____", 1},
        {"3_/__/____", 1, u'1', true, "31/__/____", 3}, // past the slash
        {"31/__/____", 2, u'1', true, "31/1_/____", 4}, // on the slash: the next digit position
        {"31/__/____", 2, u'/', true, "31/__/____", 3}, // the slash typed over itself
        {"31/__/____", 3, u'a', false, "", 0},
        {"31/__/____", 3, u'-', false, "", 0},
        {"31/12/2009", 10, u'1', false, "", 0},         // nowhere left
        {"31/12/2009", 0, u'0', true, "01/12/2009", 1}, // typing replaces
    };
    for (const auto& c : cases) {
        const auto edit = date.type(QString::fromLatin1(c.before), c.cursor, QChar(c.typed));
        // ASSERT stops the test here, so edit is never dereferenced below when an edit was
        // expected but not returned.
        ASSERT_EQ(edit.has_value(), c.taken) << c.before << " " << c.cursor;
        if (!edit)
            continue;
        EXPECT_EQ(edit->text, QString::fromLatin1(c.after)) << c.before;
        EXPECT_EQ(edit->cursor, c.cursorAfter) << c.before;
    }
}

// Backspace at 3 finds the slash before the cursor and clears the digit at index 1, with the
// cursor at 1. Backspace at 0 has nothing before it. erase(full, 1, 7) prompts the digit positions
// from index 1 up to but not including index 7, keeps the slashes and leaves the cursor at 1.
TEST(MaskTextTest, ErasingGivesDigitPositionsTheirPromptsBack) {
    const MaskText date(QStringLiteral("##/##/####"));
    const QString full = QStringLiteral("31/12/2009");
    EXPECT_EQ(date.backspace(full, 10).text, QStringLiteral("31/12/200_"));
    const MaskText::Edit overSlash = date.backspace(full, 3);
    EXPECT_EQ(overSlash.text, QStringLiteral("3_/12/2009"));
    EXPECT_EQ(overSlash.cursor, 1);
    EXPECT_EQ(date.backspace(full, 0).text, full);
    EXPECT_EQ(date.erase(full, 1, 7).text, QStringLiteral("3_/__/_009"));
    EXPECT_EQ(date.erase(full, 1, 7).cursor, 1);
}

} // namespace
} // namespace ui
