#pragma once

#include "app/session.h"
#include "returnform/load/carga.h"

class QObject;
class QWidget;

namespace returnform::window {

class Frm7714;

// "&Nueva": opens the return form for a new return of one of the session user's taxpayers, modally
// through the shell. `barra`: the main window's status bar (none in some tests).
void abreNueva(QWidget* parent, const app::Session& session, QObject* barra = nullptr);

// Opens the return form modally on the given return: a new one, a saved one to modify or a sent
// one to view, in the session's database. The return comes whole in `ret`. A load that fails is
// told and the form is not shown.
void abreDeclaracion(QWidget* parent, const app::Session& session, const ReturnToLoad& ret,
                     QObject* barra = nullptr);

// What the form gives the main window's status bar (the declarant chosen, a new return's empty
// bar, the period) goes to `barra` as it changes.
void muestraEnBarra(ReturnEngine& engine, QObject* barra);

// What a new return starts with: the working tables emptied, the user's taxpayers to choose the
// declarant from and the document types, as a load (the form counts as loaded afterwards). A
// failed statement reaches the caller as db::DbError. The load's captions are returned for the form.
LoadResult preparaNueva(ReturnEngine& engine);

} // namespace returnform::window
