/*
 * Tests app::Main, the start sequence. It returns Continuar when the launcher window is open and
 * no other copy runs; otherwise it stops with one message and its own app::Inicio value. The tests
 * pin down the order of the checks: first the launcher window, then the single-instance lock
 * (another copy running, or a lock path that is no regular file), and only then the installation
 * settings. FakeWindows fixes the window list so each case decides whether the launcher is
 * present. StartupTest gives every test a temporary lock folder and an installation folder holding
 * a valid QZ000.INI, and captures messages in a TestShell.
 */
#include "app/start/globals.h"
#include "app/start/startup.h"
#include "platform/session/single_instance.h"
#include "platform/session/window_search.h"
#include "platform/ui/test_shell.h"
#include "tests/platform/session/not_a_file.h"
#include "tests/support/testkit.h"
#include "tests/support/timeout_guard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A window lister that always returns the list it was built with, so window search sees only the
// windows a test chooses.
class FakeWindows : public session::WindowLister {
public:
    explicit FakeWindows(std::vector<session::TopLevelWindow> list) : list_(std::move(list)) {}
    std::vector<session::TopLevelWindow> list() const override { return list_; }

private:
    std::vector<session::TopLevelWindow> list_;
};

// Always lists the visible window "Otra", and adds "Velunta" when open is true; the tests treat
// the second as the open launcher.
session::cWindows launcher(bool open) {
    std::vector<session::TopLevelWindow> list = {{QStringLiteral("Otra"), true}};
    if (open)
        list.push_back({QStringLiteral("Velunta"), true});
    return session::cWindows(std::make_unique<FakeWindows>(list));
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(locks.isValid() && install.isValid());
        app::CierraBase();
        app::gsSysPath.clear(); // the start's failures must leave it unread
        // The default settings point SysPath at the installation folder, so only the case under
        // test is broken.
        writeIni(QStringLiteral("[Options]\r\nSysPath=%1/\r\n").arg(install.path()));
    }
    void writeIni(const QString& text) {
        QFile ini(install.filePath(QStringLiteral("QZ000.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(text.toUtf8());
    }
    // Joins each message as "title: text", the form in which kNoLauncher and kRunning are written.
    std::vector<QString> texts() const {
        std::vector<QString> out;
        for (const auto& m : shell.messages())
            out.push_back(m.title + QStringLiteral(": ") + m.text);
        return out;
    }

    // Folder where SingleInstance keeps its lock files.
    QTemporaryDir locks;
    // Installation folder holding QZ000.INI; it is also made the Windows folder.
    QTemporaryDir install;
    testkit::ScopedWindowsFolder windowsFolder{install.path()};
    ui::TestShell shell;
    ui::ScopedShell installed{shell};
};

const QString kNoLauncher = QStringLiteral("Error al ejecutar el módulo: Debe ejecutar este módulo desde el "
                                           "Integrador del ZEP");
const QString kRunning = QStringLiteral("Declaración Pago Anual Impuesto a la Renta: La Aplicación ya se "
                                        "encuentra en ejecución");

TEST_F(StartupTest, WithTheLauncherAndNoOtherCopyTheMainWindowIsShown) {
    session::SingleInstance instance(locks.path());
    EXPECT_EQ(app::Main(launcher(true), instance), app::Inicio::Continuar);
    EXPECT_TRUE(shell.messages().empty());
}

TEST_F(StartupTest, TheLauncherTestComesBeforeTheSingleInstanceTest) {
    session::SingleInstance first(locks.path());
    // The first instance takes the "QZ7724" lock, so any later start finds a copy already running.
    ASSERT_EQ(first.acquire(QStringLiteral("QZ7724")), session::SingleInstance::Outcome::Acquired);
    // The settings file's permissions are recorded to show later that no failure touched the file.
    const QFile::Permissions before = QFile::permissions(install.filePath(QStringLiteral("QZ000.INI")));

    const struct {
        bool launcherOpen;
        app::Inicio expected;
        QString message;
    } cases[] = {
        {false, app::Inicio::SinIntegrador, kNoLauncher},
        {true, app::Inicio::YaEnEjecucion, kRunning},
    };
    // With the launcher closed, the result is SinIntegrador even though a copy is running, so the
    // launcher check comes first. That case shows a critical icon; the running-copy case shows an
    // information icon.
    for (const auto& c : cases) {
        shell.clearMessages();
        session::SingleInstance second(locks.path());
        EXPECT_EQ(app::Main(launcher(c.launcherOpen), second), c.expected);
        EXPECT_EQ(texts(), std::vector<QString>{c.message});
        EXPECT_EQ(shell.messages().front().icon, c.launcherOpen ? ui::Icon::Information : ui::Icon::Critical);
    }
    EXPECT_TRUE(first.isHeld()) << "the first copy goes on undisturbed";
    EXPECT_TRUE(app::gsSysPath.isEmpty()) << "neither failure reads the settings";
    EXPECT_EQ(QFile::permissions(install.filePath(QStringLiteral("QZ000.INI"))), before);
}

TEST_F(StartupTest, AnUnusableInstallationIsNamedBeforeAnyWindowOpens) {
    const QString iniPath = install.filePath(QStringLiteral("QZ000.INI"));
    const struct {
        const char* ini; // nullptr: no settings file
        const char* alsoMentions;
    } cases[] = {
        {nullptr, ""},
        {"[Options]\r\nDBName=x\r\n", ""},
        {"[Options]\r\nSysPath=   \r\n", ""},
        {"[Options]\r\nSysPath=/no/such/folder/\r\n", "/no/such/folder/"},
    };
    for (const auto& c : cases) {
        shell.clearMessages();
        // Each case starts from no settings file; the file is written only when the case gives
        // text.
        QFile::remove(iniPath);
        if (c.ini)
            writeIni(QString::fromLatin1(c.ini));
        session::SingleInstance instance(locks.path());
        // No settings file, no SysPath, a blank SysPath and a folder that does not exist all end
        // in SinInstalacion, before any window opens.
        EXPECT_EQ(app::Main(launcher(true), instance), app::Inicio::SinInstalacion);
        ASSERT_EQ(shell.messages().size(), 1u);
        const QString& text = shell.messages()[0].text;
        // The message must name the settings file path and the quoted key, and the missing folder
        // when there is one.
        for (const QString& mention :
             {iniPath, QStringLiteral("\"SysPath\""), QString::fromLatin1(c.alsoMentions)})
            EXPECT_TRUE(text.contains(mention)) << text.toStdString() << " lacks " << mention.toStdString();
        EXPECT_EQ(shell.messages()[0].icon, ui::Icon::Critical);
    }
}

// A FIFO where the lock file belongs is refused at once, as a folder or a link there is, and nothing
// opens.
TEST_F(StartupTest, ALockPathThatIsNoRegularFileEndsTheStartWithItsName) {
    for (const session::testing_support::NotAFile& c : session::testing_support::kNotRegularFiles) {
        SCOPED_TRACE(c.what);
        shell.clearMessages();
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        session::SingleInstance instance(folder.path());
        // The path the instance would lock; c.make puts something that is no regular file there.
        const QString lock = instance.lockFilePath(QStringLiteral("QZ7724"));
        ASSERT_TRUE(c.make(lock));
        // Opening a FIFO can block, so the start runs under a guard that fails the test instead of
        // hanging it.
        testkit::withTimeout(std::chrono::seconds(30), "the start with a lock path that is no file", [&] {
            EXPECT_EQ(app::Main(launcher(true), instance), app::Inicio::SinBloqueo);
        });
        ASSERT_EQ(shell.messages().size(), 1u);
        EXPECT_EQ(shell.messages()[0].title, QStringLiteral("Error al ejecutar el módulo"));
        EXPECT_EQ(shell.messages()[0].icon, ui::Icon::Critical);
        EXPECT_TRUE(shell.messages()[0].text.contains(lock)) << shell.messages()[0].text.toStdString();
        // The start ends before reading the settings.
        EXPECT_TRUE(app::gsSysPath.isEmpty()) << "the settings are not read";
    }
}

} // namespace
