/*
 * Tests ConsoleShell, which shows messages on text streams as "title: text" and keeps line feeds.
 * For questions it either takes the default answer when there is no terminal, or writes a
 * bracketed prompt and reads lines until one fits a button. The third constructor argument says
 * whether a terminal is present. openUrl only writes the address and reports that nothing was
 * opened.
 */
#include "platform/ui/console_shell.h"

#include <QUrl>
#include <gtest/gtest.h>
#include <sstream>

namespace ui {
namespace {

TEST(ConsoleShell, WritesTitleAndTextKeepingLineFeeds) {
    std::istringstream in;
    std::ostringstream out;
    // There is a terminal, but an Ok-only message needs no answer, so the empty input is never
    // read.
    ConsoleShell console(in, out, true);
    const Answer answer = console.message(Message{"Error Número : 3022\nregistro duplicado",
                                                  "Error al Ejecutar Sentencia SQL", Icon::Critical});
    EXPECT_EQ(answer, Answer::Ok);
    EXPECT_EQ(out.str(), "Error al Ejecutar Sentencia SQL: Error Número : 3022\nregistro duplicado\n");
}

TEST(ConsoleShell, WithoutATerminalTakesTheDefaultAnswerWithoutReading) {
    std::istringstream in("s\n");
    std::ostringstream out;
    // No terminal: the default button 2 of YesNo, which is No, is taken without reading.
    ConsoleShell console(in, out, false);
    EXPECT_EQ(
        console.message(Message{"¿Desea Sobreescribirlas?", "TAB7724", Icon::Question, Buttons::YesNo, 2}),
        Answer::No);
    EXPECT_EQ(out.str(), "TAB7724: ¿Desea Sobreescribirlas?\n");
    std::string unread;
    std::getline(in, unread);
    // The "s" line is still in the stream, which proves nothing was read.
    EXPECT_EQ(unread, "s");
}

// defaultButton counts from 1 among the message's buttons. prompts is how many bracketed prompts
// should be written.
struct AskCase {
    const char* typed;
    Buttons buttons;
    int defaultButton;
    Answer expected;
    int prompts;
};

TEST(ConsoleShell, OnATerminalAsksUntilAnAnswerFits) {
    const AskCase cases[] = {
        {"s\n", Buttons::YesNo, 2, Answer::Yes, 1},
        {"Sí\n", Buttons::YesNo, 2, Answer::Yes, 1},
        {"y\n", Buttons::YesNo, 2, Answer::Yes, 1},
        {" N \n", Buttons::YesNo, 1, Answer::No, 1},
        {"\n", Buttons::YesNo, 2, Answer::No, 1},
        {"", Buttons::YesNo, 1, Answer::Yes, 1},
        {"quizá\nx\nn\n", Buttons::YesNo, 1, Answer::No, 3},
        {"c\n", Buttons::YesNoCancel, 1, Answer::Cancel, 1},
        {"c\n", Buttons::YesNo, 1, Answer::Yes, 2}, // fits no button, then the input ends
        {"a\n", Buttons::OkCancel, 2, Answer::Ok, 1},
        {"r\n", Buttons::RetryCancel, 2, Answer::Retry, 1},
    };
    // For example, "\n" with default 2 picks No, and empty input with default 1 gives Yes after
    // one prompt. "quizá" and "x" fit no button, so it asks three times. A lone "c" under YesNo
    // fits nothing, and the input then ends, so the default Yes comes after two prompts.
    for (const AskCase& c : cases) {
        std::istringstream in(c.typed);
        std::ostringstream out;
        ConsoleShell console(in, out, true);
        EXPECT_EQ(console.message(Message{"¿Continuar?", "T", Icon::Question, c.buttons, c.defaultButton}),
                  c.expected)
            << "typed \"" << c.typed << "\"";
        int prompts = 0;
        // Counts prompts by the '[' that opens each one.
        for (std::size_t at = out.str().find('['); at != std::string::npos;
             at = out.str().find('[', at + 1)) {
            ++prompts;
        }
        EXPECT_EQ(prompts, c.prompts) << "typed \"" << c.typed << "\"";
    }
}

TEST(ConsoleShell, PromptMarksTheDefaultAnswer) {
    std::istringstream in("\n");
    std::ostringstream out;
    ConsoleShell console(in, out, true);
    console.message(Message{"¿Salir?", "T", Icon::Question, Buttons::YesNoCancel, 3});
    // The default, the third button, is the capital letter. The prompt ends with a space and no
    // line feed.
    EXPECT_EQ(out.str(), "T: ¿Salir?\n[s/n/C] ");
}

TEST(ConsoleShell, AnAddressIsWrittenOutAndNotTaken) {
    std::istringstream in;
    std::ostringstream out;
    ConsoleShell console(in, out, false);
    // false: no address is opened, but it is written to the output so the user can see it.
    EXPECT_FALSE(console.openUrl(QUrl("https://example.invalid/v?p=7724")));
    EXPECT_NE(out.str().find("https://example.invalid/v?p=7724"), std::string::npos);
}

} // namespace
} // namespace ui
