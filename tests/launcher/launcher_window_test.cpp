/*
 * Tests the launcher window, which starts the declaration program QZ7724. One TestApplication
 * serves the whole suite. Each test installs a TestShell through ScopedShell, so the messages the
 * window shows are collected in shell_. The tests give the window a program path in a temporary
 * folder. That path holds a script that records its working folder, one environment variable and
 * its argument count, or no file at all, or a file without execute permission.
 */
#include "launcher/launcher_window.h"
#include "platform/ui/shell.h"
#include "platform/ui/test_application.h"
#include "platform/ui/test_shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace launcher {
namespace {

class LauncherWindowTest : public ::testing::Test {
protected:
    // Widgets need an application object before any window is created, so it is built once for the
    // whole suite.
    static void SetUpTestSuite() { application_ = std::make_unique<ui::TestApplication>(); }
    static void TearDownTestSuite() { application_.reset(); }

    // A stand-in for the declaration program: writes where it runs and what it was given.
    QString writeProgram() const {
        const QString path = folder_.filePath("QZ7724");
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes to started.tmp and then renames it, so the test never reads a
        // half-written started file. The relative name places the file in whatever working folder
        // the launcher chose.
        script.write("#!/bin/sh\n"
                     "{ pwd; echo \"$LAUNCHER_TEST_MARK\"; echo \"$#\"; } > started.tmp\n"
                     "mv started.tmp started\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    QTemporaryDir folder_;
    ui::TestShell shell_;
    // It is declared after shell_, so it is built once shell_ exists and is destroyed before
    // shell_.
    ui::ScopedShell install_{shell_};

private:
    static inline std::unique_ptr<ui::TestApplication> application_;
};

TEST_F(LauncherWindowTest, IsAWindowTitledVeluntaLookingForQZ7724BesideItself) {
    const LauncherWindow window;
    EXPECT_EQ(window.windowTitle(), "Velunta");
    EXPECT_TRUE(window.isWindow());
    EXPECT_EQ(window.programPath(), QCoreApplication::applicationDirPath() + "/QZ7724");
    EXPECT_EQ(window.startButton()->text(), "Declaración 7724");
}

TEST_F(LauncherWindowTest, ButtonStartsTheProgramInItsFolderWithThisEnvironment) {
    ASSERT_TRUE(folder_.isValid());
    qputenv("LAUNCHER_TEST_MARK", "entorno de velunta");
    LauncherWindow window(writeProgram());
    window.startButton()->click();

    QFile started(folder_.filePath("started"));
    QElapsedTimer waited;
    waited.start();
    // The program runs in another process, so the test checks every 20 ms, for up to 10 s, for the
    // file to appear.
    while (!started.exists() && waited.elapsed() < 10000) {
        QThread::msleep(20);
    }
    ASSERT_TRUE(started.open(QIODevice::ReadOnly)) << "the program was not started";
    const QStringList lines = QString::fromUtf8(started.readAll()).split('\n');
    ASSERT_GE(lines.size(), 3);
    // The canonical path is compared because the temporary folder's path may pass through links.
    // The script must have run in the program's own folder.
    EXPECT_EQ(lines[0], QDir(folder_.path()).canonicalPath());
    EXPECT_EQ(lines[1], "entorno de velunta");
    // $# is 0 only when the launcher passed no arguments.
    EXPECT_EQ(lines[2], "0") << "no arguments";
    EXPECT_TRUE(shell_.messages().empty());
}

TEST_F(LauncherWindowTest, MissingProgramIsReportedByItsPath) {
    ASSERT_TRUE(folder_.isValid());
    const QString missing = folder_.filePath("QZ7724");
    LauncherWindow window(missing);
    window.startButton()->click();
    ASSERT_EQ(shell_.messages().size(), 1U);
    const ui::Message& message = shell_.messages()[0];
    EXPECT_EQ(message.title, "Velunta");
    EXPECT_EQ(message.icon, ui::Icon::Critical);
    EXPECT_TRUE(message.text.contains(missing)) << message.text.toStdString();
}

TEST_F(LauncherWindowTest, ProgramThatCannotRunIsReported) {
    ASSERT_TRUE(folder_.isValid());
    const QString path = folder_.filePath("QZ7724");
    QFile notExecutable(path);
    ASSERT_TRUE(notExecutable.open(QIODevice::WriteOnly));
    notExecutable.close();
    notExecutable.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    LauncherWindow window(path);
    // startProgram is called directly so that its false result on failure can be checked alongside
    // the single message.
    EXPECT_FALSE(window.startProgram());
    ASSERT_EQ(shell_.messages().size(), 1U);
    EXPECT_TRUE(shell_.messages()[0].text.startsWith("No se pudo iniciar el programa:"));
    // The cause in the user's words, not the system's English.
    EXPECT_TRUE(shell_.messages()[0].text.endsWith("\nno tiene permiso"))
        << shell_.messages()[0].text.toStdString();
}

} // namespace
} // namespace launcher
