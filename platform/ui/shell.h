#pragma once

#include <QString>

class QDialog;
class QUrl;

namespace ui {

// The icons and button sets the system's message boxes use.
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };

struct Message {
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    int defaultButton = 1; // 1-based position of the default button

    friend bool operator==(const Message&, const Message&) = default;
};

// The one seam through which every message box and modal form passes, so that
// tests can record messages, script answers and drive forms.
class Shell {
public:
    virtual ~Shell() = default;
    virtual Answer message(const Message& message) = 0;
    // Runs the form modally and returns its result code.
    virtual int runModal(QDialog& form) = 0;
    // Hands an address to the desktop (browser, help viewer); false when nothing took it.
    virtual bool openUrl(const QUrl& url) = 0;
};

// The shell in force; a program installs its own at start (see ScopedShell).
Shell& shell();

// The default shell once a widget application exists. The window layer registers its message-box
// shell here, so that code without widgets can still speak through windows in the program.
void setWindowShell(Shell* windowShell);

// Installs a shell for the lifetime of this object and restores the previous one.
class ScopedShell {
public:
    explicit ScopedShell(Shell& installed);
    ~ScopedShell();
    ScopedShell(const ScopedShell&) = delete;
    ScopedShell& operator=(const ScopedShell&) = delete;

private:
    Shell* previous_;
};

// Shorthands for the common boxes.
Answer showMessage(const QString& text, const QString& title, Icon icon = Icon::None,
                   Buttons buttons = Buttons::Ok, int defaultButton = 1);

} // namespace ui
