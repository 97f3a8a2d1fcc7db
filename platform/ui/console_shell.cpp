#include "platform/ui/console_shell.h"

#include "platform/ui/message_buttons.h"

#include <QCoreApplication>
#include <QUrl>
#include <iostream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace ui {

namespace {

// What a person may type for each answer, first the letter shown in the prompt.
QStringList wordsFor(Answer answer) {
    switch (answer) {
    case Answer::Ok:
        return {QStringLiteral("a"), QStringLiteral("aceptar"), QStringLiteral("o"), QStringLiteral("ok")};
    case Answer::Cancel:
        return {QStringLiteral("c"), QStringLiteral("cancelar"), QStringLiteral("cancel")};
    case Answer::Yes:
        return {QStringLiteral("s"), QStringLiteral("sí"), QStringLiteral("si"), QStringLiteral("y"),
                QStringLiteral("yes")};
    case Answer::No:
        return {QStringLiteral("n"), QStringLiteral("no")};
    case Answer::Retry:
        return {QStringLiteral("r"), QStringLiteral("reintentar"), QStringLiteral("retry")};
    }
    return {};
}

// "[S/n] ": the default answer's letter in capitals.
std::string promptFor(const Message& message) {
    const std::vector<Answer> answers = answersOf(message.buttons);
    const std::size_t byDefault = defaultIndex(message);
    QStringList letters;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const QString letter = wordsFor(answers[i]).constFirst();
        letters << (i == byDefault ? letter.toUpper() : letter);
    }
    return ('[' + letters.join('/') + QStringLiteral("] ")).toStdString();
}

} // namespace

ConsoleShell::ConsoleShell() : ConsoleShell(std::cin, std::cerr, isatty(STDIN_FILENO) == 1) {}

ConsoleShell::ConsoleShell(std::istream& in, std::ostream& out, bool interactive)
    : in_(in), out_(out), interactive_(interactive) {}

Answer ConsoleShell::message(const Message& message) {
    const QString title = message.title.isEmpty() ? QCoreApplication::applicationName() : message.title;
    if (!title.isEmpty()) {
        out_ << title.toStdString() << ": ";
    }
    out_ << message.text.toStdString() << std::endl;
    if (answersOf(message.buttons).size() == 1 || !interactive_) {
        return defaultAnswer(message);
    }
    return ask(message);
}

Answer ConsoleShell::ask(const Message& message) {
    const std::vector<Answer> answers = answersOf(message.buttons);
    std::string line;
    for (;;) {
        out_ << promptFor(message) << std::flush;
        // End of input leaves nobody to answer: the default button stands, as for a non-terminal.
        if (!std::getline(in_, line)) {
            out_ << std::endl;
            return defaultAnswer(message);
        }
        const QString typed = QString::fromStdString(line).trimmed().toLower();
        if (typed.isEmpty()) {
            return defaultAnswer(message);
        }
        for (const Answer answer : answers) {
            if (wordsFor(answer).contains(typed)) {
                return answer;
            }
        }
    }
}

int ConsoleShell::runModal(QDialog& /*form*/) {
    // Reaching a form from a console program is a mistake in the program, not in the user's data.
    throw std::logic_error("A console program cannot show a form");
}

bool ConsoleShell::openUrl(const QUrl& url) {
    out_ << "Abra en su navegador: " << url.toString().toStdString() << std::endl;
    return false;
}

} // namespace ui
