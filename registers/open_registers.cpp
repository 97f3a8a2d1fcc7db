/*
 * Opens either register dialog modally with the status bar and the callback that opens a chosen
 * return. Each form lives on the stack and is destroyed when runModal returns.
 */
#include "registers/open_registers.h"

#include "platform/ui/shell.h"
#include "registers/frm_abrir_env.h"
#include "registers/frm_mod_for.h"

namespace registers {

void abreFrmModFor(QWidget* parent, QObject* barra, AbreDeclaracion abre) {
    frmModFor form(barra, std::move(abre), parent);
    ui::shell().runModal(form);
}

void abreFrmAbrirEnv(QWidget* parent, QObject* barra, AbreDeclaracion abre) {
    frmAbrirEnv form(barra, std::move(abre), parent);
    ui::shell().runModal(form);
}

} // namespace registers
