#pragma once

#include "registers/windows/register_dialog.h"

#include <functional>

namespace registers {

// The register of sent returns: opens the chosen sending in the return form to record its order
// number or, for the recovery command, brings it back through FrmRecuperar. The rules live
// in registers::abrirenv; this binds the widgets to them.
class frmAbrirEnv : public RegisterDialog {
    Q_OBJECT

public:
    // `session`: the database and the user whose sendings are listed; `recupera`: opened by the
    // recovery command.
    frmAbrirEnv(const app::Session& session, bool recupera, QObject* barra, AbreDeclaracion abre,
                QWidget* parent = nullptr);

    // The rows again, the grid focused; a failure shows in the "Error" box.
    void Activate() override;

private:
    void Load();
    // The status bar names the return of the current row, if any.
    void escribeBarraDeLaFila();
    // Runs a button's work; a failure shows in the "Error" box and ends the action.
    void boton(const std::function<void()>& work);
    void primerBoton();
    void visualizar();
    void releeDesdeElPrincipio();

    bool recupera_;
};

} // namespace registers
