#include "sendreport/send_report_main.h"
#include "verifier/report_clock.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(sendreport::kProgramName);
    return static_cast<int>(sendreport::Main(QCoreApplication::arguments().mid(1), verifier::reportClock()));
}
