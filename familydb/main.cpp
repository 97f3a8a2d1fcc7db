#include "familydb/demo_returns.h"
#include "familydb/family_database.h"
#include "installer/installer.h"
#include "installer/send_file_install.h"
#include "platform/session/database_lock.h"
#include "platform/text/vb_clock.h"
#include "platform/ui/console_application.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <iostream>

namespace {

// Takes the session lock of the database at `path`, as the main program does, so that no session
// works in it meanwhile (a missing file needs none); false, having said why on standard error, while
// a session holds it or when that cannot be known.
bool bloquea(session::DatabaseLock& lock, const QString& path) {
    switch (lock.acquire(path)) {
    case session::DatabaseLock::Outcome::Acquired:
    case session::DatabaseLock::Outcome::Missing:
        return true;
    case session::DatabaseLock::Outcome::HeldByAnother:
        std::cerr << QStringLiteral(
                         "familydb: una sesión de la aplicación trabaja con la base de datos \"%1\". "
                         "Ciérrela y vuelva a intentarlo.")
                         .arg(path)
                         .toStdString()
                  << '\n';
        return false;
    default:
        std::cerr << "familydb: " << session::databaseLockProblem(path, lock).toStdString() << '\n';
        return false;
    }
}

} // namespace

// familydb DATABASE      create the family tables in DATABASE (created when missing)
// familydb --demo DIR    write a complete demo environment into DIR, the module's tables installed, with
//                        a sent return and a personalized archive to import
int main(int argc, char* argv[]) {
    const ui::ConsoleApplication app(argc, argv, QStringLiteral("familydb"));
    const QStringList args = QCoreApplication::arguments().mid(1);
    try {
        if (args.size() == 2 && args[0] == QLatin1String("--demo")) {
            familydb::DemoEnvironment env;
            {
                // The database a session holds is never replaced under it.
                session::DatabaseLock lock;
                if (!bloquea(lock,
                             QDir(args[1]).absoluteFilePath(QString::fromLatin1(familydb::kDatabaseName))))
                    return 1;
                env = familydb::writeDemoEnvironment(args[1]);
            }
            installer::instalaArchivoEnvio(env.folder);
            if (installer::runProgram({.iniFile = env.iniPath}) != 0) {
                std::cerr << "familydb: las tablas del módulo no se instalaron por completo\n";
                return 1;
            }
            QString archive;
            {
                session::DatabaseLock lock;
                if (!bloquea(lock, env.databasePath))
                    return 1;
                auto database = db::Database::open(env.databasePath);
                familydb::writeDemoSentReturn(*database, vb::clockFromEnvironment());
                archive = familydb::writeDemoArchive(env.folder);
            }
            std::cout << "Entorno de demostración listo en " << env.folder.toStdString() << '\n'
                      << "  una declaración enviada de " << familydb::DemoSending().ruc.toStdString() << '\n'
                      << "  el archivo personalizado de " << familydb::kDemoArchiveRuc.toStdString() << ": "
                      << archive.toStdString() << '\n';
            return 0;
        }
        // An option it does not know (--help among them) names no database to create.
        if (args.size() == 1 && !args[0].startsWith(QLatin1Char('-'))) {
            session::DatabaseLock lock;
            if (!bloquea(lock, args[0]))
                return 1;
            auto database = db::Database::open(args[0], {.create = true});
            familydb::createFamilyTables(*database);
            return 0;
        }
    } catch (const std::exception& e) {
        std::cerr << "familydb: " << e.what() << '\n';
        return 1;
    }
    std::cerr << "uso: familydb BASE_DE_DATOS | familydb --demo CARPETA\n";
    return 2;
}
