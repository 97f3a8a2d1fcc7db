#include "familydb/demo_returns.h"
#include "familydb/family_database.h"
#include "installer/installer.h"
#include "installer/send_file_install.h"
#include "platform/profile/family_settings.h"
#include "platform/session/database_lock.h"
#include "platform/text/vb_clock.h"
#include "platform/ui/console_application.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <iostream>
#include <stdexcept>

namespace {

// Takes the session lock of the database at `path`, as the main program does, so that no session
// works in it meanwhile (a missing file needs none); false, having said why on standard error, while
// a session holds it or when that cannot be known.
bool bloquea(session::DatabaseLock& lock, const QString& path) {
    lock.acquire(path);
    if (const QString problem = session::databaseLockProblem(path, lock); !problem.isEmpty()) {
        std::cerr << "familydb: " << problem.toStdString() << '\n';
        return false;
    }
    return true;
}

// The demo in `folder`, its database built whole under a name of its own and given the database's
// name at the end.
int demo(const QString& folder) {
    const familydb::DemoEnvironment env = familydb::demoEnvironment(folder);
    // Held on the old database until the new one has taken its name: no session starts on the old
    // file meanwhile, and the new file takes the name whole.
    session::DatabaseLock lock;
    if (!bloquea(lock, env.databasePath))
        return 1;
    QString archive;
    familydb::writeDemoEnvironment(folder, env.user, [&env, &archive](const QString& newDatabase) {
        installer::instalaArchivoEnvio(env.folder);
        {
            // The installer finds the database through a settings file: one of its own names the new
            // file.
            const QTemporaryDir settings;
            if (!settings.isValid())
                throw std::runtime_error("no se pudo crear una carpeta temporal");
            const QString iniPath = settings.filePath(profile::kFamilyIni);
            familydb::writeDemoSettings(env, iniPath, QFileInfo(newDatabase).fileName());
            if (installer::runProgram({.iniFile = iniPath}) != 0)
                throw std::runtime_error("las tablas del módulo no se instalaron por completo");
        }
        familydb::writeDemoSentReturn(*db::Database::open(newDatabase), vb::clockFromEnvironment());
        archive = familydb::writeDemoArchive(env.folder);
    });
    std::cout << "Entorno de demostración listo en " << env.folder.toStdString() << '\n'
              << "  una declaración enviada de " << familydb::DemoSending().ruc.toStdString() << '\n'
              << "  el archivo personalizado de " << familydb::kDemoArchiveRuc.toStdString() << ": "
              << archive.toStdString() << '\n';
    return 0;
}

} // namespace

// familydb DATABASE      create the family tables in DATABASE (created when missing)
// familydb --demo DIR    write a complete demo environment into DIR, the module's tables installed, with
//                        a sent return and a personalized archive to import
int main(int argc, char* argv[]) {
    const ui::ConsoleApplication app(argc, argv, QStringLiteral("familydb"));
    const QStringList args = QCoreApplication::arguments().mid(1);
    try {
        if (args.size() == 2 && args[0] == QLatin1String("--demo"))
            return demo(args[1]);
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
