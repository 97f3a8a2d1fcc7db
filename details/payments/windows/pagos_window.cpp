/*
 * Builds the payments detail dialog over PagosDetalle: shared key boxes from armaCajasPago, three
 * payment boxes and an income box. The income box sits in its own widget so colocaIngresos can
 * move it above or below the payments whenever the detail's ingresoPrimero() changes, fixing the
 * tab order to match. Edits flow into the detail, each amount edit triggers pull, and pull both
 * refills the boxes and places the income row.
 */
#include "details/payments/windows/pagos_window.h"

#include "details/common/windows/amount_edit.h"
#include "details/payments/windows/payment_key_widgets.h"
#include "platform/ui/application.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/twips.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace details::payments {

PagosDetWindow::PagosDetWindow(DetailContext context, QWidget* parent)
    : DetailForm(QStringLiteral("frmPagosDet"), parent), detalle_(std::move(context)) {
    presenta(detalle_.caption(), 1042);
    resize(ui::twips(7260), ui::twips(4650));

    cajas_ = armaCajasPago(
        this, detalle_, syncing_, [this] { pull(); }, QStringLiteral("Número de formulario"),
        QStringLiteral("Fecha de pago"));
    QGroupBox* frame1 = cajas_.frame1;
    periodo_ = cajas_.periodo;
    formulario_ = cajas_.formulario;
    orden_ = cajas_.orden;
    fecha_ = cajas_.fecha;

    frame3_ = new QGroupBox(QStringLiteral("Información de pagos"), frame1);
    frame3_->setObjectName(QStringLiteral("Frame3"));
    QGroupBox* frame3 = frame3_;
    frame3Layout_ = new QVBoxLayout(frame3);
    auto* amounts = new QFormLayout;
    frame3Layout_->addLayout(amounts);
    // The income row stands below the payments, or above them for the income-first forms.
    ingresos_ = new QWidget(frame3);
    ingresos_->setObjectName(QStringLiteral("ingresos"));
    auto* ingresosLayout = new QFormLayout(ingresos_);
    ingresosLayout->setContentsMargins(0, 0, 0, 0);
    frame3Layout_->addWidget(ingresos_);
    // Boxes 0 to 2 go in the payments form and box 3 in the movable income widget.
    for (int i = 0; i < 4; ++i) {
        // The remembered value is taken before the box rewrites its text on entry.
        auto* box = new ui::TextBox(frame3);
        connect(box, &ui::TextBox::gotFocus, this, ui::guarded([this, i] { detalle_.enfocaMonto(i); }));
        box->setObjectName(QStringLiteral("TxtMonto(%1)").arg(i));
        enlazaMonto(*box);
        montos_.at(static_cast<std::size_t>(i)) = box;
        labels_.at(static_cast<std::size_t>(i)) = new QLabel(PagosDetalle::etiqueta(i), frame3);
        (i == 3 ? ingresosLayout : amounts)->addRow(labels_.at(static_cast<std::size_t>(i)), box);
        connect(box, &ui::TextBox::change, this, ui::guarded([this, i] {
                    if (syncing_)
                        return;
                    detalle_.setMonto(i, TxtMonto(i)->text());
                    pull();
                }));
    }
    // Box 2 never takes input; boxes 2 and 3 accept up to 20 characters.
    TxtMonto(2)->setEnabled(false);
    TxtMonto(2)->setMaxLength(20);
    TxtMonto(3)->setMaxLength(20);
    // Visibility is set here once; colocaIngresos sets it again only when it moves the row.
    ingresos_->setVisible(detalle_.muestraIngresos());

    cajas_.inner->addWidget(frame3);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame1);
    buttons_ = botonesAceptarSalir(this, outer, QStringLiteral("CmdITF"));

    connect(CmdITF(0), &QPushButton::clicked, this, ui::guarded([this] { Aceptar(); }));
    connect(CmdITF(1), &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    // pull also places the income row for the first time, and only then may the key be locked.
    pull();
    if (detalle_.claveBloqueada())
        bloqueaClavePago(cajas_);
}

void PagosDetWindow::pull() {
    syncing_ = true;
    muestraClavePago(cajas_, detalle_);
    for (int i = 0; i < 4; ++i)
        ponTexto(TxtMonto(i), detalle_.monto(i));
    colocaIngresos();
    syncing_ = false;
}

void PagosDetWindow::colocaIngresos() {
    const bool arriba = detalle_.ingresoPrimero();
    // Nothing to do when the row is already where the detail wants it; this also leaves tab order
    // and visibility untouched.
    if (!ingresos_ || arriba == ingresosArriba())
        return;
    if (arriba) {
        frame3Layout_->removeWidget(ingresos_);
        // The widget is reparented into frame1 and inserted right before the payments frame in the
        // shared inner layout.
        ingresos_->setParent(cajas_.frame1);
        cajas_.inner->insertWidget(cajas_.inner->indexOf(frame3_), ingresos_);
        // Tab order then runs date, income, first payment.
        setTabOrder(fecha_, TxtMonto(3));
        setTabOrder(TxtMonto(3), TxtMonto(0));
    } else {
        cajas_.inner->removeWidget(ingresos_);
        ingresos_->setParent(frame3_);
        frame3Layout_->addWidget(ingresos_);
        // Back below: date leads to payment 0, and payment 1 leads to income.
        setTabOrder(fecha_, TxtMonto(0));
        setTabOrder(TxtMonto(1), TxtMonto(3));
    }
    ingresos_->setVisible(detalle_.muestraIngresos());
}

bool PagosDetWindow::ingresosArriba() const {
    // The row is above exactly when its parent is no longer the payments frame.
    return ingresos_->parentWidget() != frame3_;
}

QWidget* PagosDetWindow::widget(PagosDetalle::Campo campo) const {
    using C = PagosDetalle::Campo;
    switch (campo) {
    case C::Periodo:
        return periodo_;
    case C::Formulario:
        return formulario_;
    case C::Orden:
        return orden_;
    case C::Fecha:
        return fecha_;
    default:
        // Fields from Monto0 on map by offset: Monto0 + 2 gives TxtMonto(2).
        return TxtMonto(static_cast<int>(campo) - static_cast<int>(C::Monto0));
    }
}

void PagosDetWindow::Aceptar() {
    const Resultado r = detalle_.Aceptar();
    pull();
    const auto campo = detalle_.foco();
    trasAceptar(*this, r, campo ? widget(*campo) : nullptr);
}

} // namespace details::payments
