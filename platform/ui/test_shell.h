#pragma once

#include "platform/ui/shell.h"

#include <QString>
#include <QUrl>
#include <deque>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <vector>

namespace ui {

// A form the program opened through the shell, as the test shell saw it.
struct OpenedForm {
    QString className;
    QString objectName;
    QString title;
};

// The shell of the tests: records every message, form and address in order, answers from a
// script, and hands each form to the test to drive and close.
class TestShell final : public Shell {
public:
    using FormHandler = std::function<int(QDialog&)>;

    // Takes the next scripted answer, else the default button's answer. A scripted answer that
    // is not a button of the box is a mistake in the test: std::logic_error.
    Answer message(const Message& message) override;
    // Shows the form (without a nested loop), gives it to the next queued handler, else to the
    // fallback handler, and returns the handler's result; with neither, the form is rejected (0).
    // The form is hidden afterwards if the handler left it open.
    int runModal(QDialog& form) override;
    bool openUrl(const QUrl& url) override;

    void queueAnswer(Answer answer);
    void queueAnswers(std::initializer_list<Answer> answers);
    std::size_t pendingAnswers() const { return answers_.size(); }
    const std::vector<Message>& messages() const { return messages_; }
    void clearMessages() { messages_.clear(); }

    // Handlers are taken in order, one per form opened, so nested forms take the later ones.
    void queueForm(FormHandler handler);
    void setFormFallback(FormHandler handler);
    std::size_t pendingForms() const { return handlers_.size(); }
    const std::vector<OpenedForm>& forms() const { return forms_; }

    void setOpenUrlResult(bool taken) { openUrlResult_ = taken; }
    const std::vector<QUrl>& openedUrls() const { return urls_; }
    void clearOpenedUrls() { urls_.clear(); }

private:
    std::vector<Message> messages_;
    std::deque<Answer> answers_;
    std::vector<OpenedForm> forms_;
    std::deque<FormHandler> handlers_;
    FormHandler fallback_;
    std::vector<QUrl> urls_;
    bool openUrlResult_ = true;
};

// Readable failure output for message expectations.
void PrintTo(const Message& message, std::ostream* out);

} // namespace ui
