#include "platform/text/vb_clock.h"
#include "verifier/verifier_main.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(verifier::kProgramName);
    return static_cast<int>(verifier::Main(QCoreApplication::arguments().mid(1), vb::Now()));
}
