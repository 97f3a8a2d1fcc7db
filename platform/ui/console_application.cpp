#include "platform/ui/console_application.h"

#include <QByteArray>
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

} // namespace

ConsoleApplication::ConsoleApplication(int& argc, char** argv, const QString& name)
    : QCoreApplication(PlainDispatcher().argc(argc), argv) {
    setApplicationName(name);
}

} // namespace ui
