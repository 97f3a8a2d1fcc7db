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

void FormDialog::reject() {
    // A disabled button ignores the click: the form stays, as it would for the user.
    if (exit_)
        exit_->click();
}

} // namespace ui
