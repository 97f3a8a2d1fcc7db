#include "installer/installer.h"
#include "platform/ui/console_application.h"

// The command line is read and not used.
int main(int argc, char* argv[]) {
    const ui::ConsoleApplication app(argc, argv, QStringLiteral("TAB7724"));
    return installer::runProgram();
}
