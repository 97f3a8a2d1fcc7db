/*
 * Starts the application named Velunta, shows the launcher with its default program path and runs
 * the event loop.
 */
#include "launcher/launcher_window.h"
#include "platform/ui/application.h"

int main(int argc, char** argv) {
    ui::Application application(argc, argv);
    ui::Application::setApplicationName(QStringLiteral("Velunta"));
    launcher::LauncherWindow window;
    window.show();
    return ui::Application::exec();
}
