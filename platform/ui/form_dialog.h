#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>

namespace ui {

// The window flags of the program's forms: a title bar with the caption only, without control
// box, minimise or maximise button.
inline constexpr Qt::WindowFlags kFormFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// A form that closes only through its own buttons: Escape and the title-bar close press its exit
// button, so leaving asks and saves what that button asks and saves. Without an exit button, or
// while it is disabled, they do nothing.
class FormDialog : public QDialog {
    Q_OBJECT

public:
    explicit FormDialog(QWidget* parent = nullptr);

    void setExitButton(QAbstractButton* button);
    QAbstractButton* exitButton() const { return exit_; }

    // Escape and the close event of the title bar come here.
    void reject() override;

    // Whether a control of the form taking the focus for that reason is the user entering it:
    // a move between controls is, and so is the first focus the form gives once shown; the form
    // giving the focus back after another window had it is not.
    bool entersControl(Qt::FocusReason reason);

protected:
    bool event(QEvent* event) override;
    // Enter on a focused button presses it, as Space does, whether or not the form has a default
    // button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<QAbstractButton> exit_;
    // Shown, and no control entered nor the form left since.
    bool firstFocusPending_ = false;
};

// Whether a control taking or losing the focus for that reason is the user entering or leaving
// it: moves between controls are, and so is the first focus of a shown form; another window (a
// message box, a popup) taking the focus away or giving it back is not.
bool entersControl(QWidget& control, Qt::FocusReason reason);
bool leavesControl(Qt::FocusReason reason);

} // namespace ui
