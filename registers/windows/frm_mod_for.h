#pragma once

#include "registers/saved_register.h"
#include "registers/windows/register_dialog.h"

namespace registers {

// The register of saved returns (modify, delete) and of the sendings to delete, in the mode of the
// main window's command. The rules live in registers::modfor; this binds the widgets to them.
class frmModFor : public RegisterDialog {
    Q_OBJECT

public:
    // `session`: the database and the user whose returns are listed; `barra`: the main window's
    // status bar (may be null); `abre`: how the return form opens.
    frmModFor(const app::Session& session, const modfor::Modo& modo, QObject* barra, AbreDeclaracion abre,
              QWidget* parent = nullptr);

    // The rows again, the grid focused, the status bar written.
    void Activate() override;

private:
    void Load();
    void alCambiarFila();
    void primerBoton();
    void salir();

    modfor::Modo modo_;
};

} // namespace registers
