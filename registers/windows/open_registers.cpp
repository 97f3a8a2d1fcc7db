/*
 * Each entry builds its register on the stack with an empty AbreDeclaracion, which RegisterDialog
 * turns into the default way to open the return window. It then runs the register modally through
 * the shell, and the register is destroyed when the call returns.
 */
#include "registers/windows/open_registers.h"

#include "platform/ui/shell.h"
#include "registers/windows/frm_abrir_env.h"
#include "registers/windows/frm_mod_for.h"

namespace registers {

void abreFrmModFor(QWidget* parent, const app::Session& session, QObject* barra,
                   const app::ModoRegistro& modo) {
    frmModFor form(session, modfor::modoDe(modo), barra, {}, parent);
    ui::shell().runModal(form);
}

void abreFrmAbrirEnv(QWidget* parent, const app::Session& session, QObject* barra,
                     const app::ModoRegistro& modo) {
    frmAbrirEnv form(session, modo.recupera, barra, {}, parent);
    ui::shell().runModal(form);
}

} // namespace registers
