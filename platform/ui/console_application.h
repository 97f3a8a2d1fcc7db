#pragma once

#include <QCoreApplication>
#include <QString>

namespace ui {

// The application object of the programs without windows: a run reads its arguments, works and
// ends, and never waits for an event.
class ConsoleApplication : public QCoreApplication {
public:
    ConsoleApplication(int& argc, char** argv, const QString& name);
};

} // namespace ui
