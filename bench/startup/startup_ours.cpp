// The main program's start as QZ7724 makes it, up to the main window's first paint: the launcher
// and single-instance tests, the settings, the main window with its menus, toolbar and status
// bar, the database and the version read from PARAM. The window's commands are not wired: they
// cost nothing until used.
#include "app/start/startup.h"
#include "app/windows/main_window.h"
#include "bench/startup/first_paint.h"
#include "platform/session/single_instance.h"
#include "platform/session/window_search.h"
#include "platform/ui/application.h"
#include "platform/ui/application_windows.h"

int main(int argc, char* argv[]) {
    ui::Application application(argc, argv);
    application.setApplicationName(QStringLiteral("QZ7724"));

    session::SingleInstance instancia;
    {
        const session::cWindows ventanas(ui::applicationWindowLister());
        if (app::Main(ventanas, instancia) != app::Inicio::Continuar)
            return 1;
    }
    app::MDIFrm mdi;
    const QuitAfterFirstPaint quit(mdi);
    if (!mdi.Load())
        return 1;
    return application.exec();
}
