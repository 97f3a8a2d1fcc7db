/*
 * Runs the send report as a console program: it passes the arguments after the program name and
 * the environment's clock to sendreport::Main, and returns Main's status as the exit code.
 */
#include "companion/usage.h"
#include "platform/text/vb_clock.h"
#include "platform/ui/console_application.h"
#include "sendreport/send_report_main.h"

#include <QCoreApplication>
#include <iostream>

int main(int argc, char* argv[]) {
    const ui::ConsoleApplication application(argc, argv, sendreport::kProgramName);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const auto status = sendreport::Main(arguments, vb::clockFromEnvironment()());
    // The usage text is printed to stderr after Main has run on an empty argument list.
    if (arguments.isEmpty())
        std::cerr << companion::usage(sendreport::kProgramName).toStdString();
    return static_cast<int>(status);
}
