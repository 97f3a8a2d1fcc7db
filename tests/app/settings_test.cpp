#include "app/start/globals.h"
#include "app/start/settings.h"
#include "platform/profile/profile.h"
#include "platform/ui/test_shell.h"
#include "tests/platform/session/child_process.h"
#include "tests/platform/session/not_a_file.h"
#include "tests/support/testkit.h"
#include "tests/support/timeout_guard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { app::resetGlobals(); }
    void TearDown() override {
        app::resetGlobals();
        QDir::setCurrent(QDir::tempPath());
    }
    void writeIni(const QString& text) {
        QFile ini(fixture.folder() + QStringLiteral("QZ000.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(text.toUtf8());
    }
    QString ini(const char* key) {
        return profile::GetPrivateProfileString(QStringLiteral("Options"), QString::fromLatin1(key), {},
                                                QStringLiteral("QZ000.INI"));
    }

    testkit::FamilyFixture fixture;
    testkit::ScopedWindowsFolder windowsFolder{fixture.folder()};
    ui::TestShell shell;
    ui::ScopedShell installed{shell};
};

TEST_F(SettingsTest, LeeIniJoinsNamesWithoutAddingSeparators) {
    writeIni(
        QStringLiteral(
            "[Options]\r\nSysPath=  %1  \r\nDBPath=%1\r\nDBName=family.sqlite\r\nSysUser= ANA MARIA \r\n")
            .arg(fixture.folder()));
    const app::Ajustes ajustes = app::LeeIni();
    EXPECT_EQ(ajustes.sysPath, fixture.folder());
    EXPECT_EQ(app::gsSysPath, fixture.folder()) << "where the help looks for its file";
    EXPECT_EQ(ajustes.rutaBase, fixture.databasePath());
    EXPECT_EQ(ajustes.rutaRpt, fixture.folder() + QStringLiteral("RPT"));
    EXPECT_EQ(ajustes.rutaTemp, fixture.folder() + QStringLiteral("TMP"));
    EXPECT_EQ(ajustes.sysUser, QStringLiteral("ANA MARIA"));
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
    QDir::setCurrent(parent.path());
    writeIni(QStringLiteral("[Options]\r\nSysPath=%1/\r\n").arg(name));
    const app::Ajustes ajustes = app::LeeIni();
    EXPECT_EQ(ajustes.sysPath, fixture.folder());
    EXPECT_EQ(ajustes.rutaRpt, fixture.folder() + QStringLiteral("RPT"));
}

TEST_F(SettingsTest, TheSessionOpensTheDatabaseAndRecordsTheWorkgroupFile) {
    writeIni(QStringLiteral("[Options]\r\nSysPath=%1\r\nDBPath=%1\r\nDBName=family.sqlite\r\nSysUser=ANA\r\n")
                 .arg(fixture.folder()));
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
    ASSERT_TRUE(QFile::copy(fixture.databasePath(), fixture.folder() + QStringLiteral("cut.sqlite")));
    ASSERT_TRUE(QFile(fixture.folder() + QStringLiteral("cut.sqlite")).resize(8192));
    ASSERT_TRUE(QFile(fixture.folder() + QStringLiteral("empty.sqlite")).open(QIODevice::WriteOnly));
    for (const auto& c : cases) {
        shell.clearMessages();
        writeIni(QStringLiteral("[Options]\r\nSysPath=%1\r\nDBPath=%1\r\nDBName=%2\r\n")
                     .arg(fixture.folder(), QString::fromLatin1(c.dbName)));
        if (c.lock) {
            fixture.database().execute(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
            fixture.database().execute(QStringLiteral("BEGIN EXCLUSIVE"));
            fixture.database().execute(QStringLiteral("DELETE FROM PARAM"));
        }
        EXPECT_FALSE(app::AbreSesion());
        ASSERT_EQ(shell.messages().size(), 1u);
        EXPECT_EQ(shell.messages()[0].title, QStringLiteral("Error de Conección"));
        EXPECT_EQ(shell.messages()[0].icon, ui::Icon::None);
        EXPECT_EQ(shell.messages()[0].text, c.text);
        EXPECT_EQ(ini("SystemDB"), fixture.folder() + QStringLiteral("QZ000.MDW"));
    }
    EXPECT_EQ(QFileInfo(fixture.folder() + QStringLiteral("empty.sqlite")).size(), 0);
}

// The settings file turned into something that cannot be read after the start checked it:
// the key is not written, the file stays, the user is told and the database still opens.
TEST_F(SettingsTest, AWorkgroupRecordThatCannotBeWrittenIsToldAndTheStartGoesOn) {
    writeIni(QStringLiteral("[Options]\r\nSysPath=%1\r\nDBPath=%1\r\nDBName=family.sqlite\r\n")
                 .arg(fixture.folder()));
    const app::Ajustes ajustes = app::LeeIni();
    const QString path = fixture.folder() + QStringLiteral("QZ000.INI");
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    testkit::withTimeout(std::chrono::seconds(10), "ConectaBase with a pipe as settings file",
                         [&] { EXPECT_TRUE(app::ConectaBase(ajustes)); });
    ASSERT_EQ(shell.messages().size(), 1u);
    EXPECT_EQ(shell.messages()[0].icon, ui::Icon::Exclamation);
    EXPECT_TRUE(shell.messages()[0].text.contains(QStringLiteral("SystemDB")))
        << shell.messages()[0].text.toStdString();
    EXPECT_TRUE(shell.messages()[0].text.contains(path)) << shell.messages()[0].text.toStdString();
    EXPECT_TRUE(app::goBase);
    EXPECT_FALSE(QFileInfo(path).isFile());
}

// Two sessions on one database would share its working tables: the second is told before it
// writes anything, even the settings file, and comes in once the first has ended.
TEST_F(SettingsTest, ASecondSessionOnTheDatabaseIsToldAndKeptOutUntilTheFirstEnds) {
    using namespace std::chrono_literals;
    using session::testing_support::ChildProcess;
    const auto session = [&] {
        return std::make_unique<ChildProcess>(
            std::vector<std::string>{LOCK_HOLDER, "database", fixture.databasePath().toStdString()},
            ChildProcess::Options{});
    };
    writeIni(QStringLiteral("[Options]\r\nSysPath=%1\r\nDBPath=%1\r\nDBName=family.sqlite\r\n")
                 .arg(fixture.folder()));
    const app::Ajustes ajustes = app::LeeIni();
    {
        auto first = session();
        ASSERT_EQ(first->readLine(10s), "held");
        EXPECT_FALSE(app::ConectaBase(ajustes));
        EXPECT_FALSE(app::goBase);
        ASSERT_EQ(shell.messages().size(), 1u);
        EXPECT_EQ(shell.messages()[0],
                  (ui::Message{QStringLiteral("Otra sesión de la aplicación ya trabaja con la base de datos "
                                              "\"%1\". Ciérrela antes de abrir la aplicación de nuevo.")
                                   .arg(fixture.databasePath()),
                               QStringLiteral("Declaración Pago Anual Impuesto a la Renta"),
                               ui::Icon::Information}));
        EXPECT_TRUE(ini("SystemDB").isEmpty());
    }
    shell.clearMessages();
    ASSERT_TRUE(app::ConectaBase(ajustes));
    EXPECT_TRUE(shell.messages().empty());
    auto second = session();
    EXPECT_EQ(second->readLine(10s), "busy") << "this session now keeps the next one out";
    EXPECT_EQ(second->wait(), 3);

    app::resetGlobals();
    auto third = session();
    EXPECT_EQ(third->readLine(10s), "held") << "closing the database ends the session's hold";
}

TEST_F(SettingsTest, ADatabaseLockThatIsNoRegularFileIsToldAndNothingOpens) {
    writeIni(QStringLiteral("[Options]\r\nSysPath=%1\r\nDBPath=%1\r\nDBName=family.sqlite\r\n")
                 .arg(fixture.folder()));
    const app::Ajustes ajustes = app::LeeIni();
    const QString lock = session::DatabaseLock().lockFilePath(fixture.databasePath());
    // The lock file of an earlier database that had the same inode, never removed by design.
    QFile::remove(lock);
    for (const session::testing_support::NotAFile& c : session::testing_support::kNotRegularFiles) {
        SCOPED_TRACE(c.what);
        shell.clearMessages();
        ASSERT_TRUE(c.make(lock));
        testkit::withTimeout(std::chrono::seconds(30), "ConectaBase with a database lock that is no file",
                             [&] { EXPECT_FALSE(app::ConectaBase(ajustes)); });
        EXPECT_FALSE(app::goBase);
        ASSERT_EQ(shell.messages().size(), 1u);
        EXPECT_EQ(shell.messages()[0].icon, ui::Icon::Critical);
        EXPECT_TRUE(shell.messages()[0].text.contains(lock)) << shell.messages()[0].text.toStdString();
        session::testing_support::removeNotAFile(lock);
    }
}

} // namespace
