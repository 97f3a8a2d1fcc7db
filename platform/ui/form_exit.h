#pragma once

class QAbstractButton;
class QDialog;

namespace ui {

// A form closes only through its own buttons: Escape and the title bar's close take the path of
// its exit button, which they press, so that the form's own leaving runs (its questions, what it
// saves or deletes). A disabled exit button leaves the form open. The form's own code closes it
// with done(), accept() or reject(); every close event (the window system's, or close()) is taken
// for the title bar's.
void closeThroughExit(QDialog& form, QAbstractButton& exitButton);

} // namespace ui
