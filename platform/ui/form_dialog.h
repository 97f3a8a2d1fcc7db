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

protected:
    // Enter on a focused button presses it, as Space does, whether or not the form has a default
    // button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<QAbstractButton> exit_;
};

} // namespace ui
