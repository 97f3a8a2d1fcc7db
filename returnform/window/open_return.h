#pragma once

class QWidget;

namespace returnform {
class ReturnEngine;
}

namespace returnform::window {

// "&Nueva": opens the return form for a new return of one of the user's taxpayers, modally
// through the shell.
void abreNueva(QWidget* parent);

// What a new return starts with: the user's taxpayers to choose the declarant from and the
// document types, as a load (the form counts as loaded afterwards).
void preparaNueva(ReturnEngine& engine);

} // namespace returnform::window
