/*
 * Builds the foreign-income tax detail dialog over FextDetalle, which owns the country choice and
 * the amount. User changes are pushed into the model; pull copies the model back into the widgets
 * with syncing_ set, so those programmatic changes are not pushed back again. Accept and Exit
 * delegate to the model, then refresh the widgets.
 */
#include "details/payments/windows/fext_window.h"

#include "details/payments/param_lists.h"
#include "details/payments/windows/payment_key_widgets.h"
#include "platform/ui/application.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/twips.h"
#include "platform/validation/validacion.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace details::payments {

FextDetWindow::FextDetWindow(DetailContext context, QWidget* parent)
    : DetailForm(QStringLiteral("frmFextdet"), parent),
      detalle_(context, CargaComboSinNadeku(*context.database)) {
    presenta(detalle_.caption(), 1042);

    auto* frame = new QGroupBox(QStringLiteral("Detalle del Impuesto a la Renta de fuente extranjera"), this);
    auto* paisFrame = new QGroupBox(QStringLiteral("País"), frame);
    pais_ = lista(paisFrame, QStringLiteral("cboPais"), detalle_.items());
    descripcion_ = ui::borderedLabel(paisFrame, QStringLiteral("lblPais"));
    descripcion_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui::fieldRows(paisFrame,
                  {{QStringLiteral("Código :"), pais_}, {QStringLiteral("Descripción :"), descripcion_}});
    monto_ = cajaMonto(frame, QStringLiteral("TxtMtoSaldo"), FextDetalle::kReglasMonto);
    auto* form = new QFormLayout(frame);
    form->addRow(paisFrame);
    form->addRow(QStringLiteral("Monto del Impuesto:"), monto_);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    buttons_ = botonesAceptarSalir(this, outer, QStringLiteral("CmdExtranjero"));

    connect(pais_, &ui::ComboBox::click, this, ui::guarded([this] {
                // Ignores combo changes that pull made itself.
                if (syncing_)
                    return;
                detalle_.eligePais(pais_->ListIndex());
                pull();
                // Focus moves to the amount only when a new row is being entered.
                if (detalle_.modo() == Modo::Nuevo && monto_->isEnabled())
                    monto_->setFocus();
            }));
    connect(monto_, &ui::TextBox::change, this, ui::guarded([this] {
                if (!syncing_)
                    detalle_.setMonto(monto_->text());
            }));
    connect(CmdExtranjero(0), &QPushButton::clicked, this, ui::guarded([this] { Aceptar(); }));
    connect(CmdExtranjero(1), &QPushButton::clicked, this, ui::guarded([this] { Salir(); }));
    // The widgets show the model's loaded state before the country lock is applied.
    pull();
    if (detalle_.paisBloqueado())
        pais_->setEnabled(false);
}

void FextDetWindow::pull() {
    syncing_ = true;
    if (pais_->ListIndex() != detalle_.pais())
        pais_->setListIndex(detalle_.pais());
    descripcion_->setText(detalle_.lblPais());
    ponTexto(monto_, detalle_.monto());
    syncing_ = false;
}

void FextDetWindow::Aceptar() {
    const Resultado r = detalle_.Aceptar();
    pull();
    // Field order must match the order of foco's values: country, then amount.
    QWidget* const campos[] = {pais_, monto_};
    const auto campo = detalle_.foco();
    trasAceptar(*this, r, campo ? campos[static_cast<int>(*campo)] : nullptr);
}

void FextDetWindow::Salir() {
    // Closes only when the model allows it; otherwise the widgets show whatever state the model
    // kept.
    if (detalle_.alCerrar() == FextDetalle::Cierre::Cerrar)
        done(QDialog::Rejected);
    else
        pull();
}

} // namespace details::payments
