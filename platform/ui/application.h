#pragma once

#include <QApplication>
#include <utility>

namespace ui {

// Reports the exception being handled, as the event loop's catch does. Call it only in a catch.
void reportUnexpected();

// The work of a slot made safe to connect: Qt's own frames cannot be unwound (what they hold
// would leak or break), so no exception may leave a slot. The guarded slot reports it instead
// and the program goes on.
template <typename Work> auto guarded(Work work) {
    return [work = std::move(work)]() mutable {
        try {
            work();
        } catch (...) {
            reportUnexpected();
        }
    };
}

// The program's application object. An exception that escapes an event handler is reported
// through the shell, in a critical box titled with the application name, and the program goes on.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace ui
