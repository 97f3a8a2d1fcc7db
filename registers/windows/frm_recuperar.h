#pragma once

#include "app/session.h"
#include "platform/ui/form_dialog.h"
#include "registers/recovery.h"

class QPushButton;

namespace ui {
class TextBox;
}

namespace registers {

// The recovery of the sending chosen in the register of sent returns: its data shown, "&Recuperar"
// brings it back (registers::recuperar), "&Salir" closes. The form stays open after a recovery.
class FrmRecuperar : public ui::FormDialog {
    Q_OBJECT

public:
    // `session`: the database the sending is brought back in, and its period.
    FrmRecuperar(const app::Session& session, recuperar::DatosOrigen origen, QWidget* parent = nullptr);

    ui::TextBox& TxtRuc() { return *txtRuc_; }
    ui::TextBox& TxtRazon() { return *txtRazon_; }
    ui::TextBox& TxtNOrden() { return *txtNOrden_; }
    ui::TextBox& TxtFechaE() { return *txtFechaE_; }
    QPushButton& CmdGrabar() { return *cmdGrabar_; }
    QPushButton& CmdCancelar() { return *cmdCancelar_; }

private:
    void recuperarClick();

    const app::Session session_;
    recuperar::DatosOrigen origen_;
    ui::TextBox* txtRuc_;
    ui::TextBox* txtRazon_;
    ui::TextBox* txtNOrden_;
    ui::TextBox* txtFechaE_;
    QPushButton* cmdGrabar_;
    QPushButton* cmdCancelar_;
};

} // namespace registers
