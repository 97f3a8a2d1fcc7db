#pragma once

class QWidget;

namespace returnform {
class ReturnEngine;
}

namespace returnform::window {

class Frm7714;

// "&Nueva": opens the return form for a new return of one of the user's taxpayers, modally
// through the shell.
void abreNueva(QWidget* parent);

// What a new return starts with: the working tables emptied, the user's taxpayers to choose the
// declarant from and the document types, as a load (the form counts as loaded afterwards). A
// failed statement reaches the caller as db::DbError.
void preparaNueva(ReturnEngine& engine);

// "&Grabar" of the form saves the engine's return (one transaction).
void conectaGrabar(Frm7714& form, ReturnEngine& engine);

} // namespace returnform::window
