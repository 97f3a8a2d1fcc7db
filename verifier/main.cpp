/*
 * Starts the console application, gives Main the arguments after the program name and the
 * environment's clock, and exits with Main's status as the process code.
 */
#include "companion/usage.h"
#include "platform/text/vb_clock.h"
#include "platform/ui/console_application.h"
#include "verifier/verifier_main.h"

#include <QCoreApplication>
#include <iostream>

int main(int argc, char* argv[]) {
    const ui::ConsoleApplication application(argc, argv, verifier::kProgramName);
    // mid(1) drops the first entry, which is the program's own path.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const auto status = verifier::Main(arguments, vb::clockFromEnvironment()());
    if (arguments.isEmpty())
        std::cerr << companion::usage(verifier::kProgramName).toStdString();
    return static_cast<int>(status);
}
