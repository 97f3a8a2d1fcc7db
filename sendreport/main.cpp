#include "platform/text/vb_clock.h"
#include "sendreport/send_report_main.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(sendreport::kProgramName);
    return static_cast<int>(sendreport::Main(QCoreApplication::arguments().mid(1), vb::Now()));
}
