/*
 * Shows a small window with a heading and one button that starts the declaration program.
 * startProgram checks that the path is a file, starts it detached from its own folder with the
 * system environment, and reports a missing program or a failed start through ui::showMessage,
 * naming the native path.
 */
#include "launcher/launcher_window.h"

#include "platform/files/system_error.h"
#include "platform/ui/application.h"
#include "platform/ui/shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>
#include <cerrno>
#include <unistd.h>

namespace launcher {

namespace {

const QString kTitle = QStringLiteral("Velunta");

} // namespace

LauncherWindow::LauncherWindow(QString programPath, QWidget* parent)
    : QWidget(parent), programPath_(std::move(programPath)) {
    setWindowTitle(kTitle);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Módulos de declaración"), this);
    layout->addWidget(heading);
    startButton_ = new QPushButton(QStringLiteral("Declaración 7724"), this);
    startButton_->setObjectName(QStringLiteral("CmdDeclaracion7724"));
    layout->addWidget(startButton_);
    layout->addStretch();
    resize(320, 160);
    // The click handler ignores startProgram's result because each failure has already been shown
    // to the user.
    connect(startButton_, &QPushButton::clicked, this, ui::guarded([this] { startProgram(); }));
}

QString LauncherWindow::defaultProgramPath() {
    // The default points to QZ7724 in the same folder as this executable, not in the working
    // directory.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/QZ7724");
}

bool LauncherWindow::startProgram() {
    const QFileInfo program(programPath_);
    const QString shown = QDir::toNativeSeparators(program.absoluteFilePath());
    // isFile is false both for a missing path and for a folder, and both get the same message.
    if (!program.isFile()) {
        ui::showMessage(QStringLiteral("No se encuentra el programa:\n") + shown, kTitle, ui::Icon::Critical);
        return false;
    }
    QProcess process;
    process.setProgram(program.absoluteFilePath());
    // The program runs with its own folder as working directory, so relative paths inside it
    // resolve there.
    process.setWorkingDirectory(program.absolutePath());
    process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    if (!process.startDetached()) {
        // The process's own account of it is the system's English text: the file tells the common cause.
        const QString why = ::access(QFile::encodeName(program.absoluteFilePath()).constData(), X_OK) != 0
                                ? files::systemErrorText(errno)
                                : QStringLiteral("el sistema no pudo ejecutarlo");
        ui::showMessage(QStringLiteral("No se pudo iniciar el programa:\n") + shown + QStringLiteral("\n") +
                            why,
                        kTitle, ui::Icon::Critical);
        return false;
    }
    return true;
}

} // namespace launcher
