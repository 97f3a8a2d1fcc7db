/*
 * Builds a family database in a temporary folder, runs the table installer over it, then opens it
 * as app::goBase with app::goUtil created. Tests get this ready state by declaring one member. The
 * constructor first writes the INI the installer reads, then installs the send file and closes the
 * fixture's own connection before the installer runs. Globals are reset on entry and exit so no
 * state carries between tests.
 */
#pragma once

#include "app/globals.h"
#include "installer/installer.h"
#include "installer/send_file_install.h"
#include "platform/profile/profile.h"
#include "platform/ui/test_shell.h"
#include "tests/support/testkit.h"

#include <QFileInfo>
#include <stdexcept>

// A family database in a temporary folder on which the table installer has run, opened as the
// main program's goBase, with the validation component created and the test shell in force.
class InstalledDatabase {
public:
    InstalledDatabase() {
        app::resetGlobals();
        // SysPath and DBName are written here; the installer is given only this INI file to find
        // the database.
        const QString ini = family_.folder() + QStringLiteral("QZ000.INI");
        profile::WritePrivateProfileString(QStringLiteral("Options"), QStringLiteral("SysPath"),
                                           family_.folder(), ini);
        profile::WritePrivateProfileString(QStringLiteral("Options"), QStringLiteral("DBName"),
                                           QFileInfo(family_.databasePath()).fileName(), ini);
        installer::instalaArchivoEnvio(family_.folder());
        family_.close();
        {
            // The installer reports to its own shell while it runs, so its messages never reach
            // shell_, which tests check for emptiness.
            const ui::ScopedShell quiet(installerShell_);
            installer::Installer run({.iniFile = ini, .busyTimeoutMs = 200});
            // Any outcome other than Completed throws, so a test never runs against a
            // half-installed database.
            if (run.Main() != installer::Outcome::Completed)
                throw std::runtime_error("the installer did not complete");
        }
        app::goBase = db::Database::open(family_.databasePath(), {.busyTimeoutMs = 200});
        app::goUtil.emplace();
    }
    // Copying is deleted because each copy's destructor would reset the shared globals again.
    ~InstalledDatabase() { app::resetGlobals(); }
    InstalledDatabase(const InstalledDatabase&) = delete;
    InstalledDatabase& operator=(const InstalledDatabase&) = delete;

    db::Database& database() { return *app::goBase; }
    ui::TestShell& shell() { return shell_; }

    // FailWhole makes a rejected row fail the whole statement.
    void insertParam(const QString& numero, const QString& argumento, const QString& funcion) {
        database().execute(QStringLiteral("INSERT INTO [PARAM] VALUES (?, ?, ?, '')"),
                           {numero, argumento, funcion}, db::OnRowError::FailWhole);
    }
    void deleteParam(const QString& numero) {
        database().execute(QStringLiteral("DELETE FROM [PARAM] WHERE [Numero] = ?"), {numero});
    }

private:
    testkit::FamilyFixture family_;
    ui::TestShell installerShell_;
    ui::TestShell shell_;
    ui::ScopedShell installed_{shell_};
};
