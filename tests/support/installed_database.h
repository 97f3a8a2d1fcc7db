#pragma once

#include "app/session.h"
#include "installer/installer.h"
#include "installer/send_file_install.h"
#include "platform/profile/profile.h"
#include "platform/ui/test_shell.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/testkit.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <stdexcept>

// A family database on which the table installer has run. The installer runs once per test
// process, on a template; each test gets a copy of the template's file.
class InstalledTemplate {
public:
    static const QString& path() {
        static const InstalledTemplate once;
        return once.path_;
    }

private:
    InstalledTemplate() {
        testkit::FamilyFixture family;
        const QString ini = family.folder() + QStringLiteral("QZ000.INI");
        if (!profile::WritePrivateProfileString(QStringLiteral("Options"), QStringLiteral("SysPath"),
                                                family.folder(), ini) ||
            !profile::WritePrivateProfileString(QStringLiteral("Options"), QStringLiteral("DBName"),
                                                QFileInfo(family.databasePath()).fileName(), ini))
            throw std::runtime_error("cannot write the template's settings");
        installer::instalaArchivoEnvio(family.folder());
        family.close();
        {
            ui::TestShell quiet;
            const ui::ScopedShell scoped(quiet);
            installer::Installer run({.iniFile = ini, .busyTimeoutMs = 200});
            if (run.Main() != installer::Outcome::Completed)
                throw std::runtime_error("the installer did not complete");
        }
        // Every connection is closed, so the file holds everything; it outlives the fixture.
        if (!dir_.isValid() || !QFile::copy(family.databasePath(), dir_.filePath(QStringLiteral("t.sqlite"))))
            throw std::runtime_error("cannot keep the installed template");
        path_ = dir_.filePath(QStringLiteral("t.sqlite"));
    }

    QTemporaryDir dir_;
    QString path_;
};

// A copy of the installed template in a temporary folder, opened as the database of a session with
// the test shell in force. The main program's shared variables are out of the rules' reach (their
// libraries do not link app_start), so every rule here runs on this session.
class InstalledDatabase {
public:
    InstalledDatabase() : family_(InstalledTemplate::path()) {
        family_.close();
        openDatabase(family_.databasePath());
    }
    InstalledDatabase(const InstalledDatabase&) = delete;
    InstalledDatabase& operator=(const InstalledDatabase&) = delete;

    db::Database& database() { return *database_; }
    // What the main window would hand down: this database, the family folder as the installation
    // folder with RPT and TMP below it, no family user until a test names one.
    app::Session& session() { return *session_; }
    ui::TestShell& shell() { return shell_; }

    // Closes the database: its last connection checkpoints the file, which then holds everything.
    void closeDatabase() {
        session_.reset();
        database_.reset();
    }
    // Opens the file (this database's or a copy) as the database, with a session as new.
    void openDatabase(const QString& path) {
        closeDatabase();
        database_ = db::Database::open(path, {.busyTimeoutMs = 200});
        session_.emplace(app::Session{.database = *database_,
                                      .sysPath = family_.folder(),
                                      .rutaRpt = family_.folder() + QStringLiteral("RPT"),
                                      .rutaTemp = family_.folder() + QStringLiteral("TMP"),
                                      .reloj = testkit::relojFijo()});
    }

    void insertParam(const QString& numero, const QString& argumento, const QString& funcion) {
        database().execute(QStringLiteral("INSERT INTO [PARAM] VALUES (?, ?, ?, '')"),
                           {numero, argumento, funcion}, db::OnRowError::FailWhole);
    }
    void deleteParam(const QString& numero) {
        database().execute(QStringLiteral("DELETE FROM [PARAM] WHERE [Numero] = ?"), {numero});
    }

private:
    testkit::FamilyFixture family_;
    std::unique_ptr<db::Database> database_;
    std::optional<app::Session> session_;
    ui::TestShell shell_;
    ui::ScopedShell installed_{shell_};
};
