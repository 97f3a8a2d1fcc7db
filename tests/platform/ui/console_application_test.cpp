#include "platform/ui/console_application.h"
#include "tests/support/timeout_guard.h"

#include <QAbstractEventDispatcher>
#include <QStringList>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>

namespace ui {
namespace {

constexpr char kNoGlib[] = "QT_NO_GLIB";

std::optional<QByteArray> noGlib() {
    return qEnvironmentVariableIsSet(kNoGlib) ? std::optional(qgetenv(kNoGlib)) : std::nullopt;
}

// The programs without windows start on the toolkit's own dispatcher, and leave the environment
// their children would inherit as they found it.
TEST(ConsoleApplication, StartsWithoutTheGlibDispatcherAndLeavesTheEnvironmentAsItWas) {
    for (const std::optional<QByteArray>& earlier :
         {std::optional<QByteArray>(), std::optional<QByteArray>("0")}) {
        if (earlier)
            qputenv(kNoGlib, *earlier);
        else
            qunsetenv(kNoGlib);
        int argc = 1;
        char program[] = "TAB7724";
        char* argv[] = {program, nullptr};
        {
            const ConsoleApplication application(argc, argv, QStringLiteral("TAB7724"));
            EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("TAB7724"));
            ASSERT_NE(QCoreApplication::eventDispatcher(), nullptr);
            EXPECT_STRNE(QCoreApplication::eventDispatcher()->metaObject()->className(),
                         "QEventDispatcherGlib");
            EXPECT_EQ(noGlib(), earlier);
        }
    }
    qunsetenv(kNoGlib);
}

QStringList& heard() {
    static QStringList messages;
    return messages;
}

void listener(QtMsgType, const QMessageLogContext&, const QString& message) {
    heard() << message;
}

// The toolkit's notices of its runtime folder are English words the user of a console program would
// read: left out, whatever the cause, while every other message reaches the handler that was there
// before, also after a second application object in the same process (which finds the filter
// installed already and must not hand it its own messages).
TEST(ConsoleApplication, LeavesOutTheRuntimeFolderNoticesAndPassesEveryOtherMessageOn) {
    const QtMessageHandler before = qInstallMessageHandler(listener);
    int argc = 1;
    char program[] = "7724CNSINF";
    char* argv[] = {program, nullptr};
    for (int round = 0; round < 2; ++round) {
        const ConsoleApplication application(argc, argv, QStringLiteral("7724CNSINF"));
    }
    heard().clear();
    testkit::withTimeout(std::chrono::seconds(30), "a message after two application objects", [] {
        for (const char* notice :
             {"QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-ana'",
              "QStandardPaths: runtime directory '/run/user/0' is not owned by UID 1001, but a directory "
              "permissions 0700 owned by UID 0 GID 0",
              "QStandardPaths: error creating runtime directory '/run/user/0' (Permission denied)",
              "QStandardPaths: wrong permissions on runtime directory /run/user/1001, 0755 instead of 0700"})
            qWarning("%s", notice);
        qWarning("QStandardPaths: otra cosa");
        qWarning("un aviso propio");
    });
    qInstallMessageHandler(before);
    EXPECT_EQ(heard().join(u'|').toStdString(), "QStandardPaths: otra cosa|un aviso propio");
}

} // namespace
} // namespace ui
