/*
 * Starts the application. After the single-instance and startup checks in app::Main, it builds the
 * main window and gives it the functions that open new returns, the registers and printing. It
 * then loads the window and runs the event loop. It returns 1 when startup stops or the main
 * window fails to load.
 */
#include "app/start/startup.h"
#include "app/windows/main_window.h"
#include "platform/session/single_instance.h"
#include "platform/session/window_search.h"
#include "platform/ui/application.h"
#include "platform/ui/application_windows.h"
#include "printing/windows/frm_imprimir.h"
#include "registers/windows/open_registers.h"
#include "returnwindow/open_return.h"

int main(int argc, char* argv[]) {
    ui::Application application(argc, argv);
    application.setApplicationName(QStringLiteral("QZ7724"));

    session::SingleInstance instancia; // held for the whole run
    {
        // The window lister lives only inside this block, so it is gone before the main window is
        // built.
        const session::cWindows ventanas(ui::applicationWindowLister());
        if (app::Main(ventanas, instancia) != app::Inicio::Continuar)
            return 1;
    }
    app::MDIFrm mdi;
    mdi.setAbreNueva(returnform::window::abreNueva);
    mdi.setAbreRegistros(registers::abreFrmModFor, registers::abreFrmAbrirEnv);
    mdi.setAbreImpresion(printing::abreImpresion);
    if (!mdi.Load())
        return 1;
    return application.exec();
}
