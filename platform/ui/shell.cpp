#include "platform/ui/shell.h"

#include "platform/ui/console_shell.h"

#include <QCoreApplication>

namespace ui {

namespace {

// The one slot ScopedShell writes; null means the default shell below.
Shell*& installedShell() {
    static Shell* installed = nullptr;
    return installed;
}

Shell*& registeredWindowShell() {
    static Shell* registered = nullptr;
    return registered;
}

Shell& defaultShell() {
    // Message boxes need a widget application; console programs, and code that runs before the
    // application object exists, speak on the terminal instead. Both shells hold no state.
    const QCoreApplication* application = QCoreApplication::instance();
    Shell* windowShell = registeredWindowShell();
    if (windowShell != nullptr && application != nullptr && application->inherits("QApplication"))
        return *windowShell;
    static ConsoleShell console;
    return console;
}

} // namespace

Shell& shell() {
    Shell* installed = installedShell();
    return installed != nullptr ? *installed : defaultShell();
}

void setWindowShell(Shell* windowShell) {
    registeredWindowShell() = windowShell;
}

ScopedShell::ScopedShell(Shell& installed) : previous_(installedShell()) {
    installedShell() = &installed;
}

ScopedShell::~ScopedShell() {
    installedShell() = previous_;
}

Answer showMessage(const QString& text, const QString& title, Icon icon, Buttons buttons, int defaultButton) {
    return shell().message(Message{text, title, icon, buttons, defaultButton});
}

} // namespace ui
