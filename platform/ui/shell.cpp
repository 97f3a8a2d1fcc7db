#include "platform/ui/shell.h"

#include "platform/ui/console_shell.h"
#include "platform/ui/real_shell.h"

#include <QApplication>

namespace ui {

namespace {

// The one slot ScopedShell writes; null means the default shell below.
Shell*& installedShell() {
    static Shell* installed = nullptr;
    return installed;
}

Shell& defaultShell() {
    // Message boxes need a widget application; console programs, and code that runs before the
    // application object exists, speak on the terminal instead. Both shells hold no state.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        static RealShell real;
        return real;
    }
    static ConsoleShell console;
    return console;
}

} // namespace

Shell& shell() {
    Shell* installed = installedShell();
    return installed != nullptr ? *installed : defaultShell();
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
