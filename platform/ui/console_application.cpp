#include "platform/ui/console_application.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <atomic>
#include <optional>

namespace ui {

namespace {

constexpr char kNoGlib[] = "QT_NO_GLIB";

// The toolkit's own event dispatcher is enough where no event loop runs; the glib one takes a few
// milliseconds of every start to set up. The setting is the toolkit's, read while the application
// object is made, and is put back afterwards so that no program started from here inherits it.
class PlainDispatcher {
public:
    PlainDispatcher()
        : earlier_(qEnvironmentVariableIsSet(kNoGlib) ? std::optional(qgetenv(kNoGlib)) : std::nullopt) {
        qputenv(kNoGlib, "1");
    }
    ~PlainDispatcher() {
        if (earlier_)
            qputenv(kNoGlib, *earlier_);
        else
            qunsetenv(kNoGlib);
    }
    PlainDispatcher(const PlainDispatcher&) = delete;
    PlainDispatcher& operator=(const PlainDispatcher&) = delete;

    int& argc(int& argc) const { return argc; }

private:
    std::optional<QByteArray> earlier_;
};

std::atomic<QtMessageHandler> toolkitHandler{nullptr};

// Where XDG_RUNTIME_DIR is not set (su, ssh, cron) the toolkit makes a runtime folder of its own in
// the temporary folder, which serves the programs as well, and says so on standard error in
// English. A console program's standard error is what its user reads: that notice is left out, and
// every other message goes where it went.
void withoutRuntimeFolderNotice(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1StringView("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (const QtMessageHandler next = toolkitHandler.load())
        next(type, context, message);
}

} // namespace

ConsoleApplication::ConsoleApplication(int& argc, char** argv, const QString& name)
    : QCoreApplication(PlainDispatcher().argc(argc), argv) {
    setApplicationName(name);
    toolkitHandler.store(qInstallMessageHandler(withoutRuntimeFolderNotice));
}

} // namespace ui
