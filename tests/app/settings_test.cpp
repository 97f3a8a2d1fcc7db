/*
 * Tests how LeeIni reads QZ000.INI into installation, report and temporary paths, and how
 * AbreSesion and ConectaBase open the database. It also checks that they record the SystemDB key,
 * report failures through the test shell, and hold a lock that keeps a second session out.
 * SettingsTest keeps the settings file and the family database in one fixture folder, makes that
 * folder the Windows folder, and installs a TestShell that captures every message. SetUp and
 * TearDown both call CierraBase, so a database left open in app::goBase by one test never reaches
 * the next. TearDown also moves the current directory back out of the fixture folder, because
 * LeeIni makes that folder current.
 */
#include "app/start/globals.h"
#include "app/start/settings.h"
#include "platform/profile/profile.h"
#include "platform/session/database_lock.h"
#include "platform/ui/test_shell.h"
#include "tests/platform/session/child_process.h"
#include "tests/platform/session/other_account.h"
#include "tests/support/testkit.h"
#include "tests/support/timeout_guard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <vector>

namespace {

class SettingsTest : public ::testing::Test {
protected:
    // Starts every test with app::goBase empty, which several tests assert after a refused
    // connection.
    void SetUp() override { app::CierraBase(); }
    void TearDown() override {
        app::CierraBase();
        QDir::setCurrent(QDir::tempPath());
    }
    // Overwrites QZ000.INI in the fixture folder with the given text; the tests write CRLF line
    // ends. An ASSERT inside this void helper leaves only the helper, so the calling test goes on.
    void writeIni(const QString& text) {
        QFile ini(fixture.folder() + QStringLiteral("QZ000.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(text.toUtf8());
    }
    // Reads one key of the [Options] section with an empty default, so a key that was never
    // written reads as empty text.
    QString ini(const char* key) {
        return profile::GetPrivateProfileString(QStringLiteral("Options"), QString::fromLatin1(key), {},
                                                QStringLiteral("QZ000.INI"));
    }

    // Two sessions on one database would share its working tables: the second is told before it
    // writes anything, even the settings file, and comes in once the first has ended. The first runs
    // in another process, with `environment` changed and under the account `account` runs programs as.
    void secondSessionIsKeptOutUntilTheFirstEnds(const std::vector<std::string>& environment,
                                                 const std::vector<std::string>& account) {
        using namespace std::chrono_literals;
        using session::testing_support::ChildProcess;
        // Each call starts a new LOCK_HOLDER process, prefixed by the account command line if one
        // is given, and asks it to lock the fixture database. The process reports "held" or "busy"
        // on its output.
        const auto holder = [&] {
            std::vector<std::string> line = account;
            line.insert(line.end(), {LOCK_HOLDER, "database", fixture.databasePath().toStdString()});
            return std::make_unique<ChildProcess>(
                line, ChildProcess::Options{session::testing_support::environmentWith(environment)});
        };
        // Points both the system path and the database path at the fixture folder.
        writeIni(QStringLiteral("[Options]\r\nSysPath=%1\r\nDBPath=%1\r\nDBName=family.sqlite\r\n")
                     .arg(fixture.folder()));
        // The settings are read once, before any holder runs, so the later refusal comes from the
        // lock and not from reading the file.
        const app::Ajustes ajustes = app::LeeIni();
        {
            auto first = holder();
            // Waits until the first process really holds the lock; connecting any earlier would
            // race it.
            ASSERT_EQ(first->readLine(10s), "held");
            // The refused connection leaves no global database and gives exactly one information
            // message, the same text other lock-taking programs show.
            EXPECT_FALSE(app::ConectaBase(ajustes));
            EXPECT_FALSE(app::goBase);
            ASSERT_EQ(shell.messages().size(), 1u);
            EXPECT_EQ(shell.messages()[0],
                      // The words every program that takes the lock says.
                      (ui::Message{session::databaseLockProblem(
                                       fixture.databasePath(), session::DatabaseLock::Outcome::HeldByAnother),
                                   QStringLiteral("Declaración Pago Anual Impuesto a la Renta"),
                                   ui::Icon::Information}));
            // SystemDB is still unwritten, so the refusal comes before any write to the settings
            // file.
            EXPECT_TRUE(ini("SystemDB").isEmpty());
        }
        // Leaving the block destroyed `first`. The connection succeeding next shows its hold had
        // ended by then.
        shell.clearMessages();
        ASSERT_TRUE(app::ConectaBase(ajustes));
        EXPECT_TRUE(shell.messages().empty());
        auto second = holder();
        // Now this session holds the lock, so a new holder reports busy and exits with status 3.
        EXPECT_EQ(second->readLine(10s), "busy") << "this session now keeps the next one out";
        EXPECT_EQ(second->wait(), 3);

        // Closing the database releases the lock, so the third holder can take it.
        app::CierraBase();
        auto third = holder();
        EXPECT_EQ(third->readLine(10s), "held") << "closing the database ends the session's hold";
    }

    testkit::FamilyFixture fixture;
    // Lets the bare name QZ000.INI, passed to the profile functions, resolve to the file writeIni
    // writes in the fixture folder.
    testkit::ScopedWindowsFolder windowsFolder{fixture.folder()};
    ui::TestShell shell;
    // Declared after shell, so it is destroyed first and messages never go to a shell that no
    // longer exists.
    ui::ScopedShell installed{shell};
};

TEST_F(SettingsTest, LeeIniJoinsNamesWithoutAddingSeparators) {
    writeIni(
        QStringLiteral(
            "[Options]\r\nSysPath=  %1  \r\nDBPath=%1\r\nDBName=family.sqlite\r\nSysUser= ANA MARIA \r\n")
            .arg(fixture.folder()));
    // Blanks around SysPath and SysUser are trimmed.
    const app::Ajustes ajustes = app::LeeIni();
    EXPECT_EQ(ajustes.sysPath, fixture.folder());
    EXPECT_EQ(app::gsSysPath, fixture.folder()) << "where the help looks for its file";
    EXPECT_EQ(ajustes.rutaBase, fixture.databasePath());
    // RPT and TMP are appended to SysPath with no separator, so the result depends on SysPath
    // ending in one. With the separator removed, the result glues on as "...RPT".
    EXPECT_EQ(ajustes.rutaRpt, fixture.folder() + QStringLiteral("RPT"));
    EXPECT_EQ(ajustes.rutaTemp, fixture.folder() + QStringLiteral("TMP"));
    EXPECT_EQ(ajustes.sysUser, QStringLiteral("ANA MARIA"));
    // LeeIni also makes the installation folder the current directory.
    EXPECT_EQ(QDir::currentPath() + QLatin1Char('/'), fixture.folder());

    QString withoutSeparator = fixture.folder();
    withoutSeparator.chop(1);
    writeIni(QStringLiteral("[Options]\r\nSysPath=%1\r\n").arg(withoutSeparator));
    EXPECT_EQ(app::LeeIni().rutaRpt, withoutSeparator + QStringLiteral("RPT"));
}

TEST_F(SettingsTest, ARelativeInstallationFolderIsTakenOnce) {
    QDir parent(fixture.folder());
    ASSERT_TRUE(parent.cdUp());
    const QString name = QDir(fixture.folder()).dirName();
    // The current directory is set to the parent, so the relative "name/" resolves to the fixture
    // folder.
    QDir::setCurrent(parent.path());
    writeIni(QStringLiteral("[Options]\r\nSysPath=%1/\r\n").arg(name));
    const app::Ajustes ajustes = app::LeeIni();
    // The path comes back absolute, and rutaRpt is built from that absolute path. Because LeeIni
    // moves into the folder afterwards, resolving "name/" a second time would point inside it.
    EXPECT_EQ(ajustes.sysPath, fixture.folder());
    EXPECT_EQ(ajustes.rutaRpt, fixture.folder() + QStringLiteral("RPT"));
}

TEST_F(SettingsTest, TheSessionOpensTheDatabaseAndRecordsTheWorkgroupFile) {
    writeIni(QStringLiteral("[Options]\r\nSysPath=%1\r\nDBPath=%1\r\nDBName=family.sqlite\r\nSysUser=ANA\r\n")
                 .arg(fixture.folder()));
    // AbreSesion reads the settings and connects. The session's database is the same object held
    // in app::goBase.
    const std::optional<app::Session> session = app::AbreSesion();
    ASSERT_TRUE(session);
    EXPECT_TRUE(shell.messages().empty());
    ASSERT_TRUE(app::goBase);
    EXPECT_EQ(&session->database, app::goBase.get());
    EXPECT_TRUE(session->database.tableExists(QStringLiteral("PARAM")));
    EXPECT_EQ(session->sysUser, QStringLiteral("ANA"));
    EXPECT_EQ(session->sysPath, fixture.folder());
    EXPECT_EQ(session->rutaRpt, fixture.folder() + QStringLiteral("RPT"));
    EXPECT_EQ(session->rutaTemp, fixture.folder() + QStringLiteral("TMP"));
    EXPECT_EQ(session->periodo, QStringLiteral("2009"));
    // The workgroup file is recorded as the installation folder plus QZ000.MDW.
    EXPECT_EQ(ini("SystemDB"), fixture.folder() + QStringLiteral("QZ000.MDW"));
}

TEST_F(SettingsTest, AFailedOpeningShowsTheConnectionMessageAfterRecordingTheWorkgroupFile) {
    const struct {
        const char* dbName;
        bool lock;
        QString text;
    } cases[] = {
        {"missing.sqlite", false, db::standardText(3024) + QStringLiteral("\n 3024")},
        // Files that are no whole database say so, and are never made into an empty one.
        {"empty.sqlite", false, QStringLiteral("Formato de base de datos no reconocido.\n 3343")},
        {"cut.sqlite", false, QStringLiteral("El archivo de base de datos está dañado o incompleto.\n 3049")},
        {"family.sqlite", true, QStringLiteral(" 3051- Base esta bloqueda")},
    };
    // A copy of the family database cut to its first pages, and an empty file.
    fixture.database().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    // The checkpoint just before moves the write-ahead log into the main file. The copy therefore
    // holds the whole database before it is cut to 8192 bytes.
    ASSERT_TRUE(QFile::copy(fixture.databasePath(), fixture.folder() + QStringLiteral("cut.sqlite")));
    ASSERT_TRUE(QFile(fixture.folder() + QStringLiteral("cut.sqlite")).resize(8192));
    // Opening write-only creates a file of zero bytes.
    ASSERT_TRUE(QFile(fixture.folder() + QStringLiteral("empty.sqlite")).open(QIODevice::WriteOnly));
    for (const auto& c : cases) {
        shell.clearMessages();
        writeIni(QStringLiteral("[Options]\r\nSysPath=%1\r\nDBPath=%1\r\nDBName=%2\r\n")
                     .arg(fixture.folder(), QString::fromLatin1(c.dbName)));
        // Exclusive locking mode plus an open exclusive transaction with a write keep the family
        // database locked against the session. The transaction is never ended, which is why this
        // is the last case.
        if (c.lock) {
            fixture.database().execute(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
            fixture.database().execute(QStringLiteral("BEGIN EXCLUSIVE"));
            fixture.database().execute(QStringLiteral("DELETE FROM PARAM"));
        }
        // Each failure gives one untitled-icon message titled "Error de Conección", with the text
        // the case expects.
        EXPECT_FALSE(app::AbreSesion());
        ASSERT_EQ(shell.messages().size(), 1u);
        EXPECT_EQ(shell.messages()[0].title, QStringLiteral("Error de Conección"));
        EXPECT_EQ(shell.messages()[0].icon, ui::Icon::None);
        EXPECT_EQ(shell.messages()[0].text, c.text);
        // SystemDB is written even when opening fails, so it is recorded before the open is tried.
        EXPECT_EQ(ini("SystemDB"), fixture.folder() + QStringLiteral("QZ000.MDW"));
    }
    // The empty file is still empty: the failed open did not turn it into a database.
    EXPECT_EQ(QFileInfo(fixture.folder() + QStringLiteral("empty.sqlite")).size(), 0);
}

// The settings file turned into something that cannot be read after the start checked it:
// the key is not written, the file stays, the user is told and the database still opens.
TEST_F(SettingsTest, AWorkgroupRecordThatCannotBeWrittenIsToldAndTheStartGoesOn) {
    writeIni(QStringLiteral("[Options]\r\nSysPath=%1\r\nDBPath=%1\r\nDBName=family.sqlite\r\n")
                 .arg(fixture.folder()));
    // The settings are read while the file is still a regular file; only afterwards is it
    // replaced.
    const app::Ajustes ajustes = app::LeeIni();
    const QString path = fixture.folder() + QStringLiteral("QZ000.INI");
    ASSERT_TRUE(QFile::remove(path));
    // A FIFO now stands where the settings file was. Opening a FIFO blocks until its other end
    // opens, so the connection runs under a guard that fails the test instead of hanging it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    testkit::withTimeout(std::chrono::seconds(10), "ConectaBase with a pipe as settings file",
                         [&] { EXPECT_TRUE(app::ConectaBase(ajustes)); });
    // Writing the key fails with one exclamation message that names the key and the file path. The
    // connection still succeeds.
    ASSERT_EQ(shell.messages().size(), 1u);
    EXPECT_EQ(shell.messages()[0].icon, ui::Icon::Exclamation);
    EXPECT_TRUE(shell.messages()[0].text.contains(QStringLiteral("SystemDB")))
        << shell.messages()[0].text.toStdString();
    EXPECT_TRUE(shell.messages()[0].text.contains(path)) << shell.messages()[0].text.toStdString();
    EXPECT_TRUE(app::goBase);
    // The FIFO was not replaced by a regular file.
    EXPECT_FALSE(QFileInfo(path).isFile());
}

// The runtime and temporary folders of a desktop, a shell, cron or sudo differ.
TEST_F(SettingsTest, ASecondSessionInAnotherEnvironmentIsToldAndKeptOutUntilTheFirstEnds) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const std::string folder = elsewhere.path().toStdString();
    // The child gets a fresh temporary folder as its runtime and temporary folder, so the lock
    // must hold even when the two processes share neither. An empty account list runs the child
    // under this account.
    secondSessionIsKeptOutUntilTheFirstEnds({"XDG_RUNTIME_DIR=" + folder, "TMPDIR=" + folder}, {});
}

// Two accounts of one machine share the family database, in a folder both can write.
TEST_F(SettingsTest, ASessionOfAnotherAccountIsToldAndKeptOutUntilTheFirstEnds) {
    // Opens the folder and database to every account, so a process of another account can take the
    // lock.
    ASSERT_TRUE(session::testing_support::shareWithEveryAccount(fixture.folder(), fixture.databasePath()));
    // Gives the command prefix that runs LOCK_HOLDER as another account, or the reason in whyNot
    // when that cannot be done here.
    const session::testing_support::OtherAccount account =
        session::testing_support::otherAccount(LOCK_HOLDER, fixture.databasePath());
    if (!account.whyNot.empty())
        GTEST_SKIP() << account.whyNot;
    secondSessionIsKeptOutUntilTheFirstEnds({}, account.prefix);
}

// A database this account may only read or cannot reach, or what is no file at its path, is told
// with what to do, and nothing opens.
TEST_F(SettingsTest, ADatabaseThatCannotBeLockedIsToldAndNothingOpens) {
    const QString fifo = fixture.folder() + QStringLiteral("fifo.sqlite");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(fixture.folder() + QStringLiteral("carpeta.sqlite")));
    // Root writes any file: it reads the database as another account would.
    ASSERT_EQ(::chmod(QFile::encodeName(fixture.folder()).constData(), 0755), 0);
    // The database becomes read-only, and its folder can be read but not written by other
    // accounts.
    ASSERT_EQ(::chmod(QFile::encodeName(fixture.databasePath()).constData(), 0444), 0);
    struct Case {
        const char* dbName;
        QString text;
    };
    // Each %1 is filled with the fixture folder when the messages are compared.
    std::vector<Case> cases = {
        {"family.sqlite",
         QStringLiteral(
             "Esta cuenta no puede escribir en la base de datos \"%1family.sqlite\", y la "
             "aplicación trabaja escribiendo en ella. Pida a quien administra el equipo permiso de "
             "escritura sobre el archivo y su carpeta para esta cuenta, o abra la aplicación con "
             "una cuenta que lo tenga.")},
        {"fifo.sqlite",
         QStringLiteral(
             "\"%1fifo.sqlite\" no es un archivo de base de datos: en esa ruta hay una carpeta u "
             "otra cosa que no es un archivo común. Corrija la ubicación de la base de datos en el "
             "archivo de configuración QZ000.INI.")},
        {"carpeta.sqlite",
         QStringLiteral("\"%1carpeta.sqlite\" no es un archivo de base de datos: en esa ruta hay una carpeta "
                        "u otra cosa que no es un archivo común. Corrija la ubicación de la base de datos en "
                        "el archivo de configuración QZ000.INI.")},
    };
    // A folder of another account (mode 0700): the file is there, out of this account's reach.
    const bool asRoot = ::geteuid() == 0;
    // Only root can set up a file inside a folder that the checking identity cannot enter.
    if (asRoot) {
        const QString closed = fixture.folder() + QStringLiteral("cerrada");
        // As root, the folder and file are owned by root and closed to every other account with
        // mode 0700.
        ASSERT_TRUE(QDir().mkdir(closed));
        ASSERT_TRUE(QFile(closed + QStringLiteral("/family.sqlite")).open(QIODevice::WriteOnly));
        ASSERT_EQ(::chmod(QFile::encodeName(closed).constData(), 0700), 0);
        cases.push_back(
            {"cerrada/family.sqlite",
             QStringLiteral("Esta cuenta no tiene acceso a la base de datos \"%1cerrada/family.sqlite\" "
                            "o a la carpeta donde está, y la aplicación trabaja escribiendo en ella. "
                            "Pida a quien administra el equipo permiso de lectura y escritura sobre el "
                            "archivo y su carpeta para esta cuenta, o abra la aplicación con una "
                            "cuenta que lo tenga.")});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dbName);
        shell.clearMessages();
        writeIni(QStringLiteral("[Options]\r\nSysPath=%1\r\nDBPath=%1\r\nDBName=%2\r\n")
                     .arg(fixture.folder(), QString::fromLatin1(c.dbName)));
        const app::Ajustes ajustes = app::LeeIni();
        // Only the identity used for file permission checks changes, to 65534. The read-only file
        // and the closed folder are then judged as they would be for that account.
        if (asRoot)
            ::setfsuid(65534);
        bool opened = true;
        // A FIFO at the database path would block an open, so the call runs under a thirty-second
        // guard.
        testkit::withTimeout(std::chrono::seconds(30), "ConectaBase with a database that cannot be locked",
                             [&] { opened = app::ConectaBase(ajustes); });
        // Root's file identity is restored before the assertions.
        if (asRoot)
            ::setfsuid(0);
        // Nothing opens, no global database is set, the database lock is not held, and exactly one
        // critical message explains what to do.
        EXPECT_FALSE(opened);
        EXPECT_FALSE(app::goBase);
        EXPECT_FALSE(app::goBloqueoBase.isHeld());
        ASSERT_EQ(shell.messages().size(), 1u);
        EXPECT_EQ(
            shell.messages()[0],
            (ui::Message{c.text.arg(fixture.folder()),
                         QStringLiteral("Declaración Pago Anual Impuesto a la Renta"), ui::Icon::Critical}));
    }
    // Gives the database back its write permission once all cases have run.
    ASSERT_EQ(::chmod(QFile::encodeName(fixture.databasePath()).constData(), 0644), 0);
}

} // namespace
