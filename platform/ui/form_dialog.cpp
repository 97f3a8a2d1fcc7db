#include "platform/ui/form_dialog.h"

#include <QKeyEvent>
#include <QPushButton>

namespace ui {

FormDialog::FormDialog(QWidget* parent) : QDialog(parent, kFormFlags) {}

void FormDialog::setExitButton(QAbstractButton* button) {
    exit_ = button;
}

void FormDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled()) {
            event->accept();
            button->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

bool FormDialog::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        firstFocusPending_ = true;
        break;
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        firstFocusPending_ = false;
        break;
    default:
        break;
    }
    return QDialog::event(event);
}

bool FormDialog::entersControl(Qt::FocusReason reason) {
    // A form shown without a focused control gives its first focus only once it is activated.
    const bool entry = reason == Qt::ActiveWindowFocusReason ? firstFocusPending_ : leavesControl(reason);
    if (entry)
        firstFocusPending_ = false;
    return entry;
}

bool leavesControl(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool entersControl(QWidget& control, Qt::FocusReason reason) {
    auto* form = qobject_cast<FormDialog*>(control.window());
    return form ? form->entersControl(reason) : leavesControl(reason);
}

void FormDialog::reject() {
    // A disabled button ignores the click: the form stays, as it would for the user.
    if (exit_)
        exit_->click();
}

} // namespace ui
