#pragma once

#include "app/register_mode.h"
#include "registers/windows/register_widgets.h"

class QObject;
class QWidget;

// The main window's entries into the registers: each shows its register modally through the shell,
// built afresh, in the mode of the main window's command.
namespace registers {

// frmModFor: modify or delete a saved return, or delete a sending, in the session's database.
// `barra` is the main window's status bar; the chosen return opens in the return form.
void abreFrmModFor(QWidget* parent, const app::Session& session, QObject* barra,
                   const app::ModoRegistro& modo);

// frmAbrirEnv: record the order number of a sending or, in recovery mode, recover one.
void abreFrmAbrirEnv(QWidget* parent, const app::Session& session, QObject* barra,
                     const app::ModoRegistro& modo);

} // namespace registers
