#include "platform/ui/console_application.h"

#include <QAbstractEventDispatcher>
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

} // namespace
} // namespace ui
