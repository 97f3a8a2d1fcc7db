#include "platform/ui/real_shell.h"

#include "platform/ui/message_buttons.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <utility>
#include <vector>

namespace ui {

namespace {

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// Standard buttons carry the roles from which the box picks its Escape button.
QMessageBox::StandardButton standardButton(Answer answer) {
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Retry:
        return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

// The window a modal box or form was shown over takes the keyboard back when it closes. Window
// managers do this; without one (a bare X server) nobody would, and the keyboard would reach no
// window until the user clicked one.
class ActivatesOwnerAfter {
public:
    explicit ActivatesOwnerAfter(QWidget* owner) : owner_(owner ? owner->window() : nullptr) {}
    ~ActivatesOwnerAfter() {
        if (owner_ && owner_->isVisible() && !owner_->isActiveWindow())
            owner_->activateWindow();
    }
    ActivatesOwnerAfter(const ActivatesOwnerAfter&) = delete;
    ActivatesOwnerAfter& operator=(const ActivatesOwnerAfter&) = delete;

private:
    QPointer<QWidget> owner_;
};

// The window a message belongs over: the active one or, while none is (the window system has not
// yet given the keyboard back after an earlier box closed), the modal form on top.
QWidget* ownerOfMessage() {
    QWidget* const active = QApplication::activeWindow();
    return active ? active : QApplication::activeModalWidget();
}

} // namespace

Answer RealShell::message(const Message& message) {
    QWidget* const ownerWindow = ownerOfMessage();
    const ActivatesOwnerAfter owner(ownerWindow);
    QMessageBox box(ownerWindow);
    box.setWindowTitle(message.title.isEmpty() ? QCoreApplication::applicationName() : message.title);
    // Messages quote user data and file names: never let them be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(message.text);
    box.setIcon(boxIcon(message.icon));

    std::vector<std::pair<QPushButton*, Answer>> buttons;
    for (const Answer answer : answersOf(message.buttons)) {
        QPushButton* button = box.addButton(standardButton(answer));
        button->setText(captionOf(answer));
        buttons.emplace_back(button, answer);
    }
    box.setDefaultButton(buttons.at(defaultIndex(message)).first);
    box.exec();

    for (const auto& [button, answer] : buttons) {
        if (button == box.clickedButton()) {
            return answer;
        }
    }
    // The box closes only through a button or its Escape button, which is one of them; should a
    // platform close it otherwise, the default answer is what Enter would have given.
    return defaultAnswer(message);
}

int RealShell::runModal(QDialog& form) {
    const ActivatesOwnerAfter owner(form.parentWidget() ? form.parentWidget() : QApplication::activeWindow());
    // QDialog centres itself on its parent window when shown, unless code has placed it.
    return form.exec();
}

bool RealShell::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

void registerRealShell() {
    static RealShell real;
    setWindowShell(&real);
}

namespace {
const bool realShellRegistered = (registerRealShell(), true);
} // namespace

} // namespace ui
