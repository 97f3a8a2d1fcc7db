#include "platform/ui/application.h"

#include "platform/ui/real_shell.h"
#include "platform/ui/shell.h"

#include <exception>

namespace ui {

namespace {

void reportUnexpected(const QString& what) {
    showMessage(QStringLiteral("Error inesperado: ") + what, QCoreApplication::applicationName(),
                Icon::Critical);
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    registerRealShell();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    // The one catch at the event-loop boundary: the handler's work is lost, the program is not.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reportUnexpected(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        reportUnexpected(QStringLiteral("excepción desconocida"));
    }
    return false;
}

} // namespace ui
