#pragma once

#include "registers/windows/register_widgets.h"

class QObject;
class QWidget;

// The main window's entries into the registers: each shows its register modally through the shell,
// built afresh, in the mode the main window set in the shared variables.
namespace registers {

// frmModFor: modify or delete a saved return, or delete a sending. `barra` is the main window's
// status bar; `abre` opens the return form (its own entry when empty).
void abreFrmModFor(QWidget* parent, QObject* barra, AbreDeclaracion abre = {});

// frmAbrirEnv: record the order number of a sending or, with gbRecupera, recover one.
void abreFrmAbrirEnv(QWidget* parent, QObject* barra, AbreDeclaracion abre = {});

} // namespace registers
