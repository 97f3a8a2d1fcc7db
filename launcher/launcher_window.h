#pragma once

#include <QString>
#include <QWidget>

class QPushButton;

namespace launcher {

// The family's launcher as far as the module needs it: a visible window titled "Velunta" from
// which the declaration program is started.
class LauncherWindow : public QWidget {
    Q_OBJECT

public:
    // `programPath`: the declaration program to start; by default QZ7724 beside this program.
    explicit LauncherWindow(QString programPath = defaultProgramPath(), QWidget* parent = nullptr);

    static QString defaultProgramPath();
    QString programPath() const { return programPath_; }
    QPushButton* startButton() const { return startButton_; }

    // Starts the program detached, in its own folder and with this program's environment; a
    // missing program or a failed start is reported through the shell. True when it started.
    bool startProgram();

private:
    QString programPath_;
    QPushButton* startButton_;
};

} // namespace launcher
