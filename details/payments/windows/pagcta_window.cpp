/*
 * Builds the account-payment detail dialog: the shared key boxes from armaCajasPago plus seven
 * amount boxes, each edit written into PagCtaDetalle and followed by a full redraw through pull.
 * Aceptar maps the detail's focus field onto the key boxes or the amounts.
 */
#include "details/payments/windows/pagcta_window.h"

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

PagCtaDetWindow::PagCtaDetWindow(DetailContext context, QWidget* parent)
    : DetailForm(QStringLiteral("frmPagCtaDet"), parent), detalle_(std::move(context)) {
    presenta(detalle_.caption(), 1042);
    resize(ui::twips(7215), ui::twips(5565));

    cajas_ = armaCajasPago(
        this, detalle_, syncing_, [this] { pull(); }, QStringLiteral("Número de Formulario"),
        QStringLiteral("Fecha de Pago   "));
    auto* frame3 = new QGroupBox(QStringLiteral("Información de pagos"), cajas_.frame1);
    std::vector<ui::FieldRow> rows;
    // Index 6 is the total; 0 to 5 take captions from PagCtaDetalle::etiqueta.
    for (int i = 0; i < 7; ++i) {
        auto* box = cajaMonto(frame3, QStringLiteral("TxtMonto(%1)").arg(i), {});
        montos_.at(static_cast<std::size_t>(i)) = box;
        rows.push_back({i == 6 ? QStringLiteral("Pago Total:") : PagCtaDetalle::etiqueta(i), box});
        connect(box, &ui::TextBox::change, this, ui::guarded([this, i] {
                    if (syncing_)
                        return;
                    // After each edit pull rewrites every box, so changes the detail makes
                    // elsewhere show at once; syncing_ keeps those writes from re-entering here.
                    detalle_.setMonto(i, TxtMonto(i)->text());
                    pull();
                }));
    }
    ui::fieldRows(frame3, rows);
    // Boxes 4 and 6 stay disabled, since pull only toggles boxes 0 to 2.
    TxtMonto(4)->setEnabled(false);
    TxtMonto(6)->setEnabled(false);
    TxtMonto(6)->setMaxLength(20);

    cajas_.inner->addWidget(frame3);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(cajas_.frame1);
    buttons_ = botonesAceptarSalir(this, outer, QStringLiteral("CmdITF"));

    connect(CmdITF(0), &QPushButton::clicked, this, ui::guarded([this] { Aceptar(); }));
    connect(CmdITF(1), &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    pull();
    // The key is locked after the first pull, so a locked row still shows its values.
    if (detalle_.claveBloqueada())
        bloqueaClavePago(cajas_);
}

void PagCtaDetWindow::pull() {
    syncing_ = true;
    muestraClavePago(cajas_, detalle_);
    for (int i = 0; i < 7; ++i)
        ponTexto(TxtMonto(i), detalle_.monto(i));
    for (int i = 0; i < 3; ++i)
        TxtMonto(i)->setEnabled(detalle_.creditosHabilitados());
    syncing_ = false;
}

void PagCtaDetWindow::Aceptar() {
    const Resultado r = detalle_.Aceptar();
    pull();
    const auto campo = detalle_.foco();
    QWidget* const claves[] = {cajas_.periodo, cajas_.formulario, cajas_.orden, cajas_.fecha};
    const int n = campo ? static_cast<int>(*campo) : -1;
    // Focus values 0 to 3 pick the key boxes in claves order and higher values an amount, so 6
    // gives TxtMonto(2); no focus passes nullptr.
    trasAceptar(*this, r, n < 0 ? nullptr : n < 4 ? claves[n] : TxtMonto(n - 4));
}

} // namespace details::payments
