#include "platform/text/vb_clock.h"
#include "platform/ui/console_application.h"
#include "sendreport/send_report_main.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    const ui::ConsoleApplication application(argc, argv, sendreport::kProgramName);
    return static_cast<int>(
        sendreport::Main(QCoreApplication::arguments().mid(1), vb::clockFromEnvironment()()));
}
