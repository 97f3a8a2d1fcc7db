/*
 * Sets up the program's QApplication and catches exceptions at the event loop. The constructor
 * installs the style, the font, the real shell and, when it loads, Qt's Spanish translation.
 * notify wraps every event delivery, so an escaping exception is shown through reportUnexpected as
 * a critical message box.
 */
#include "platform/ui/application.h"

#include "platform/ui/program_font.h"
#include "platform/ui/program_style.h"
#include "platform/ui/real_shell.h"
#include "platform/ui/shell.h"

#include <QLibraryInfo>
#include <QLocale>
#include <exception>

namespace ui {

namespace {

void reportUnexpected(const QString& what) {
    showMessage(QStringLiteral("Error inesperado: ") + what, QCoreApplication::applicationName(),
                Icon::Critical);
}

} // namespace

void reportUnexpected() {
    try {
        // Rethrows the exception in flight to learn its type. Called outside a catch, a bare throw
        // calls std::terminate.
        throw;
    } catch (const std::exception& error) {
        reportUnexpected(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        reportUnexpected(QStringLiteral("excepción desconocida"));
    }
}

std::unique_ptr<QTranslator> traduccionQt() {
    auto translator = std::make_unique<QTranslator>();
    // A failed load gives nullptr, which the constructor and destructor check before using the
    // translator.
    if (!translator->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return translator;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv), traduccionQt_(traduccionQt()) {
    // Before any window: a widget keeps the style it was made with.
    setStyle(new ProgramStyle);
    setFont(programFont());
    registerRealShell();
    if (traduccionQt_)
        installTranslator(traduccionQt_.get());
}

// The translator is removed before the member is destroyed, so the application never keeps a
// pointer to a deleted translator.
Application::~Application() {
    if (traduccionQt_)
        removeTranslator(traduccionQt_.get());
}

bool Application::notify(QObject* receiver, QEvent* event) {
    // The one catch at the event-loop boundary: the handler's work is lost, the program is not.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportUnexpected();
    }
    // Reached only after an exception: the event counts as not handled.
    return false;
}

} // namespace ui
