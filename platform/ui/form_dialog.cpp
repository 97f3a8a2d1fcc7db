#include "platform/ui/form_dialog.h"

namespace ui {

FormDialog::FormDialog(QWidget* parent) : QDialog(parent, kFormFlags) {}

void FormDialog::setExitButton(QAbstractButton* button) {
    exit_ = button;
}

void FormDialog::reject() {
    // A disabled button ignores the click: the form stays, as it would for the user.
    if (exit_)
        exit_->click();
}

} // namespace ui
