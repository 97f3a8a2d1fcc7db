#include "registers/windows/open_registers.h"

#include "platform/ui/shell.h"
#include "registers/windows/frm_abrir_env.h"
#include "registers/windows/frm_mod_for.h"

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
