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

// The toolkit's notices of its runtime folder: not set (su, ssh, cron), so it makes one of its own in
// the temporary folder; another account's (what su without "-" leaves); one it cannot make or whose
// permissions it does not like. The programs keep nothing there that the user must know of.
bool isRuntimeFolderNotice(const QString& message) {
    return message.startsWith(QLatin1StringView("QStandardPaths: ")) &&
           (message.contains(QLatin1StringView("XDG_RUNTIME_DIR")) ||
            message.contains(QLatin1StringView("runtime directory")));
}

// A console program's standard error is what its user reads, in Spanish: the toolkit's English
// notices of its runtime folder are left out, and every other message goes where it went.
void withoutRuntimeFolderNotices(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (isRuntimeFolderNotice(message))
        return;
    if (const QtMessageHandler next = toolkitHandler.load())
        next(type, context, message);
}

} // namespace

ConsoleApplication::ConsoleApplication(int& argc, char** argv, const QString& name)
    : QCoreApplication(PlainDispatcher().argc(argc), argv) {
    setApplicationName(name);
    // A second application of the process finds this filter installed already: handing it its own
    // messages would call it without end.
    if (const QtMessageHandler earlier = qInstallMessageHandler(withoutRuntimeFolderNotices);
        earlier != withoutRuntimeFolderNotices)
        toolkitHandler.store(earlier);
}

} // namespace ui
