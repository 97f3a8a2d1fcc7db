#include "platform/text/vb_clock.h"
#include "platform/ui/console_application.h"
#include "verifier/verifier_main.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    const ui::ConsoleApplication application(argc, argv, verifier::kProgramName);
    return static_cast<int>(
        verifier::Main(QCoreApplication::arguments().mid(1), vb::clockFromEnvironment()()));
}
