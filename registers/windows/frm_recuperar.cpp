/*
 * Shows the chosen sending's origin data in four locked, disabled boxes and recovers it on
 * "&Recuperar" through recuperar::recupera, in the session's database and period. The boxes are
 * filled once, from the DatosOrigen given at construction. The button passes a copy of that data,
 * with the number read back from its box and trimmed. "&Salir" accepts the dialog and is also set
 * as the exit button.
 */
#include "registers/windows/frm_recuperar.h"

#include "platform/text/vb_string.h"
#include "platform/ui/application.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/text_box.h"
#include "platform/ui/wait_cursor.h"
#include "registers/windows/register_widgets.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace registers {
namespace {

// Each box is labelled in the form layout, limited to `length` characters and filled with `text`.
// It is both locked and disabled, so the data shown cannot be changed by the user.
ui::TextBox* campo(QWidget* parent, QFormLayout* layout, const char* name, const QString& label, int length,
                   const QString& text) {
    auto* box = new ui::TextBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(length);
    box->setText(text);
    box->setLocked(true);
    box->setEnabled(false);
    layout->addRow(new QLabel(label, parent), box);
    return box;
}

} // namespace

FrmRecuperar::FrmRecuperar(const app::Session& session, recuperar::DatosOrigen origen, QWidget* parent)
    : ui::FormDialog(parent), session_(session), origen_(std::move(origen)) {
    // The wait cursor lasts while the whole form is built.
    const ui::WaitCursor wait;
    dialogoFijo(*this, QStringLiteral("FrmRecuperar"), QString::fromUtf16(recuperar::kCaption), 6750, 3930);
    auto* frame = new QGroupBox(QStringLiteral("Datos Origen"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* fields = new QFormLayout(frame);
    txtRuc_ = campo(frame, fields, "TxtRuc", QStringLiteral("RUC :"), 11, origen_.ruc);
    txtRazon_ = campo(frame, fields, "TxtRazon", QStringLiteral("Razon Social :"), 40, origen_.razon);
    txtNOrden_ = campo(frame, fields, "TxtNOrden", QStringLiteral("Nro de Orden :"), 11, origen_.nOrden);
    txtFechaE_ =
        campo(frame, fields, "TxtFechaE", QStringLiteral("Fecha de Envío :"), 11, origen_.fechaEnvio);

    auto* buttonRow = new QHBoxLayout;
    // The buttons come back in the order given: 0 is "&Recuperar", 1 is "&Salir".
    const std::vector<QPushButton*> buttons = ui::buttonRow(
        this, buttonRow, QString(), {QStringLiteral("&Recuperar"), QStringLiteral("&Salir")}, true);
    cmdGrabar_ = buttons[0];
    cmdGrabar_->setObjectName(QStringLiteral("CmdGrabar"));
    cmdCancelar_ = buttons[1];
    cmdCancelar_->setObjectName(QStringLiteral("CmdCancelar"));
    setExitButton(cmdCancelar_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttonRow);

    // The form stays open after a recovery; only "&Salir" closes it.
    connect(cmdGrabar_, &QPushButton::clicked, this, ui::guarded([this] { recuperarClick(); }));
    connect(cmdCancelar_, &QPushButton::clicked, this, &QDialog::accept);
}

void FrmRecuperar::recuperarClick() {
    const ui::WaitCursor wait;
    // Works on a copy, so origen_ stays as built and a second click starts from the same data.
    recuperar::DatosOrigen origen = origen_;
    origen.ruc = vb::Trim(txtRuc_->text());
    recuperar::recupera(session_.database, session_.periodo, origen);
}

} // namespace registers
