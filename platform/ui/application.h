#pragma once

#include <QApplication>
#include <QTranslator>
#include <memory>
#include <utility>

namespace ui {

// Reports the exception being handled, as the event loop's catch does. Call it only in a catch.
void reportUnexpected();

namespace detail {

template <typename Work, typename... Args> auto guardedWith(Work work) {
    return [work = std::move(work)](Args... args) mutable {
        try {
            work(std::forward<Args>(args)...);
        } catch (...) {
            reportUnexpected();
        }
    };
}

template <typename Work, typename C, typename R, typename... Args>
auto guardedAs(Work work, R (C::*)(Args...) const) {
    return guardedWith<Work, Args...>(std::move(work));
}

template <typename Work, typename C, typename R, typename... Args>
auto guardedAs(Work work, R (C::*)(Args...)) {
    return guardedWith<Work, Args...>(std::move(work));
}

} // namespace detail

// The work of a slot made safe to connect: Qt's own frames cannot be unwound (what they hold
// would leak or break), so no exception may leave a slot. The guarded slot reports it instead
// and the program goes on. It takes the arguments the work takes, so Qt hands it those of the
// signal; the work is a lambda or another callable object with one call operator.
template <typename Work> auto guarded(Work work) {
    return detail::guardedAs(std::move(work), &Work::operator());
}

// Qt's own Spanish texts (a text box's context menu, the system print dialog), from the
// translation Qt installs; none when it is not installed, and Qt then speaks English.
std::unique_ptr<QTranslator> traduccionQt();

// The program's application object. An exception that escapes an event handler is reported
// through the shell, in a critical box titled with the application name, and the program goes on.
// Qt's own texts are in Spanish where its translation is installed.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::unique_ptr<QTranslator> traduccionQt_;
};

} // namespace ui
