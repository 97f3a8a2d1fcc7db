// Shell seam, button sets and the test shell; no application object exists in this program.
#include "platform/ui/console_shell.h"
#include "platform/ui/message_buttons.h"
#include "platform/ui/shell.h"
#include "platform/ui/test_shell.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace ui {
namespace {

// defaultButton is a 1-based position in the button set.
struct DefaultCase {
    Buttons buttons;
    int defaultButton;
    Answer expected;
};

// OkCancel with 2 gives Cancel. YesNoCancel with 4 and YesNo with 0 name no button and fall back
// to the first, Yes, and Ok with 2 falls back to Ok.
TEST(MessageButtons, DefaultAnswerFollowsPositionAndFallsBackToFirst) {
    const DefaultCase cases[] = {
        {Buttons::Ok, 1, Answer::Ok},
        {Buttons::Ok, 2, Answer::Ok},
        {Buttons::OkCancel, 2, Answer::Cancel},
        {Buttons::YesNo, 1, Answer::Yes},
        {Buttons::YesNo, 2, Answer::No},
        {Buttons::YesNoCancel, 3, Answer::Cancel},
        {Buttons::YesNoCancel, 4, Answer::Yes},
        {Buttons::YesNo, 0, Answer::Yes},
        {Buttons::RetryCancel, 1, Answer::Retry},
    };
    for (const DefaultCase& c : cases) {
        EXPECT_EQ(defaultAnswer(Message{"t", "x", Icon::None, c.buttons, c.defaultButton}), c.expected)
            << "buttons " << static_cast<int>(c.buttons) << " default " << c.defaultButton;
    }
}

// Unlike real_shell_test, where a widget application makes shell() a RealShell.
TEST(ShellSeam, WithoutApplicationTheDefaultIsTheConsoleShell) {
    EXPECT_NE(dynamic_cast<ConsoleShell*>(&shell()), nullptr);
}

// Each ScopedShell makes its shell the one in force for its scope and puts back whichever was in
// force before. So showMessage reaches the innermost installed shell, and shell() returns to the
// original when both scopes end.
TEST(ShellSeam, ScopedShellsNestAndRestore) {
    Shell& inForce = shell();
    TestShell outer;
    TestShell inner;
    {
        ScopedShell installOuter(outer);
        EXPECT_EQ(&shell(), &outer);
        {
            ScopedShell installInner(inner);
            showMessage("dentro", "T");
        }
        EXPECT_EQ(&shell(), &outer);
        showMessage("fuera", "T");
    }
    EXPECT_EQ(&shell(), &inForce);
    ASSERT_EQ(inner.messages().size(), 1U);
    EXPECT_EQ(inner.messages()[0].text, "dentro");
    ASSERT_EQ(outer.messages().size(), 1U);
    EXPECT_EQ(outer.messages()[0].text, "fuera");
}

TEST(TestShellMessages, RecordsInOrderAndAnswersFromTheScriptThenByDefault) {
    TestShell test;
    ScopedShell install(test);
    // The two scripted answers are used first. The third message gets its default answer, No at
    // position 2 of YesNoCancel, and the queue ends empty.
    test.queueAnswers({Answer::No, Answer::Retry});

    EXPECT_EQ(showMessage("¿Borrar?", "Casilla 107", Icon::Question, Buttons::YesNo, 1), Answer::No);
    EXPECT_EQ(showMessage("Falló", "Impresión", Icon::Critical, Buttons::RetryCancel, 2), Answer::Retry);
    EXPECT_EQ(showMessage("¿Salir?", "Casilla 107", Icon::Question, Buttons::YesNoCancel, 2), Answer::No);
    EXPECT_EQ(test.pendingAnswers(), 0U);

    const std::vector<Message> expected = {
        {"¿Borrar?", "Casilla 107", Icon::Question, Buttons::YesNo, 1},
        {"Falló", "Impresión", Icon::Critical, Buttons::RetryCancel, 2},
        {"¿Salir?", "Casilla 107", Icon::Question, Buttons::YesNoCancel, 2},
    };
    EXPECT_EQ(test.messages(), expected);
}

// Yes is no button of an Ok box, so message() throws, yet the message was already recorded.
TEST(TestShellMessages, ScriptedAnswerThatIsNoButtonOfTheBoxIsRefused) {
    TestShell test;
    test.queueAnswer(Answer::Yes);
    EXPECT_THROW(test.message(Message{"Grabado", "7724", Icon::Exclamation, Buttons::Ok, 1}),
                 std::logic_error);
    EXPECT_EQ(test.messages().size(), 1U);
}

// openUrl returns true until setOpenUrlResult(false), and every address is recorded whatever
// result it got.
TEST(TestShellUrls, RecordsAddressesAndAnswersAsTold) {
    TestShell test;
    EXPECT_TRUE(test.openUrl(QUrl("https://example.invalid/a")));
    test.setOpenUrlResult(false);
    EXPECT_FALSE(test.openUrl(QUrl("file:///x/QZ7724.html")));
    ASSERT_EQ(test.openedUrls().size(), 2U);
    EXPECT_EQ(test.openedUrls()[1], QUrl("file:///x/QZ7724.html"));
}

} // namespace
} // namespace ui
