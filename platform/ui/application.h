#pragma once

#include <QApplication>

namespace ui {

// The program's application object. An exception that escapes an event handler is reported
// through the shell, in a critical box titled with the application name, and the program goes on.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace ui
