#include "installer/installer.h"

#include <QCoreApplication>

// The command line is read and not used.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TAB7724"));
    return installer::runProgram();
}
