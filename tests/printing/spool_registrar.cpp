// Registers reports in a loop from its own process, for the register's concurrency and crash
// tests: spool_registrar DATABASE FOLDER CODE COUNT [BYTES]. Prints each file name it got. BYTES
// makes each report that long.
#include "printing/spool.h"

#include <QCoreApplication>
#include <QDateTime>
#include <iostream>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 5 && args.size() != 6)
        return 2;
    const QByteArray report =
        args.size() == 6 ? QByteArray(args[5].toInt(), 'x') : QByteArrayLiteral("pNuevaHoja\r\n");
    try {
        auto database = db::Database::open(args[1], {.busyTimeoutMs = 10000});
        const int count = args[4].toInt();
        for (int i = 0; i < count; ++i) {
            const QString name = printing::NuevoSpool(*database,
                                                      {args[3], 6, QStringLiteral("10408725131"),
                                                       QStringLiteral("DEMO"), QDateTime::currentDateTime()},
                                                      args[2], report);
            std::cout << name.toStdString() << std::endl;
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    return 0;
}
