#pragma once

#include "platform/ui/shell.h"

#include <iosfwd>

namespace ui {

// The shell of the console programs: a message goes to the error stream as "title: text"; a box
// with a choice is asked on the terminal, or takes its default answer when nobody can answer.
class ConsoleShell final : public Shell {
public:
    // Standard error, and standard input when it is a terminal.
    ConsoleShell();
    // interactive: whether `in` has a person behind it who can answer a question.
    ConsoleShell(std::istream& in, std::ostream& out, bool interactive);

    Answer message(const Message& message) override;
    // A console program has no forms: opening one is a programming error (std::logic_error).
    int runModal(QDialog& form) override;
    // No desktop to hand the address to: it is written out for the user, and false returned.
    bool openUrl(const QUrl& url) override;

private:
    Answer ask(const Message& message);

    std::istream& in_;
    std::ostream& out_;
    bool interactive_;
};

} // namespace ui
