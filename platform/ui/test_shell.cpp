/*
 * Backs the test shell. message() records each box and answers from the queued script or from the
 * box's default, checking the scripted answer against the box's buttons. runModal() records each
 * form, shows it and lets a queued handler, else the fallback, decide its result. openUrl()
 * records the address and returns the result the test set. The nameOf helpers give readable enum
 * names for the error text and for PrintTo.
 */
#include "platform/ui/test_shell.h"

#include "platform/ui/message_buttons.h"

#include <QDialog>
#include <algorithm>
#include <ostream>
#include <stdexcept>

namespace ui {

namespace {

const char* nameOf(Answer answer) {
    switch (answer) {
    case Answer::Ok:
        return "Ok";
    case Answer::Cancel:
        return "Cancel";
    case Answer::Yes:
        return "Yes";
    case Answer::No:
        return "No";
    case Answer::Retry:
        return "Retry";
    }
    // A value that matches no case, such as a cast integer, prints as "?".
    return "?";
}

const char* nameOf(Icon icon) {
    switch (icon) {
    case Icon::None:
        return "None";
    case Icon::Critical:
        return "Critical";
    case Icon::Question:
        return "Question";
    case Icon::Exclamation:
        return "Exclamation";
    case Icon::Information:
        return "Information";
    }
    return "?";
}

const char* nameOf(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        return "Ok";
    case Buttons::OkCancel:
        return "OkCancel";
    case Buttons::YesNo:
        return "YesNo";
    case Buttons::YesNoCancel:
        return "YesNoCancel";
    case Buttons::RetryCancel:
        return "RetryCancel";
    }
    return "?";
}

} // namespace

Answer TestShell::message(const Message& message) {
    // Recorded before an answer is chosen, so a box whose script fails is still found in
    // messages().
    messages_.push_back(message);
    if (answers_.empty()) {
        return defaultAnswer(message);
    }
    const Answer answer = answers_.front();
    // The answer is used up even when it is refused below.
    answers_.pop_front();
    const std::vector<Answer> allowed = answersOf(message.buttons);
    // Example: Retry scripted for a YesNo box throws, naming the box's text and YesNo.
    if (std::find(allowed.begin(), allowed.end(), answer) == allowed.end()) {
        throw std::logic_error(std::string("Scripted answer ") + nameOf(answer) + " is not a button of \"" +
                               message.text.toStdString() + "\" (" + nameOf(message.buttons) + ")");
    }
    return answer;
}

int TestShell::runModal(QDialog& form) {
    forms_.push_back(OpenedForm{QString::fromLatin1(form.metaObject()->className()), form.objectName(),
                                form.windowTitle()});
    FormHandler handler;
    if (!handlers_.empty()) {
        handler = std::move(handlers_.front());
        handlers_.pop_front();
    } else {
        // The fallback is copied rather than moved, so it serves every later form that finds no
        // queued handler.
        handler = fallback_;
    }
    // As exec() does: a fresh result and a shown form, so that show-time code runs.
    form.setResult(0);
    form.show();
    const int result = handler ? handler(form) : QDialog::Rejected;
    // A handler that closed the form itself, for example with accept() or reject(), has already
    // hidden it.
    if (form.isVisible()) {
        form.hide();
    }
    return result;
}

bool TestShell::openUrl(const QUrl& url) {
    urls_.push_back(url);
    return openUrlResult_;
}

void TestShell::queueAnswer(Answer answer) {
    answers_.push_back(answer);
}

void TestShell::queueAnswers(std::initializer_list<Answer> answers) {
    answers_.insert(answers_.end(), answers.begin(), answers.end());
}

void TestShell::queueForm(FormHandler handler) {
    handlers_.push_back(std::move(handler));
}

void TestShell::setFormFallback(FormHandler handler) {
    fallback_ = std::move(handler);
}

void PrintTo(const Message& message, std::ostream* out) {
    *out << "{text \"" << message.text.toStdString() << "\", title \"" << message.title.toStdString()
         << "\", icon " << nameOf(message.icon) << ", buttons " << nameOf(message.buttons) << ", default "
         << message.defaultButton << "}";
}

} // namespace ui
