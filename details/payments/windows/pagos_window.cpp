#include "details/payments/windows/pagos_window.h"

#include "details/payments/windows/amount_edit.h"
#include "details/payments/windows/payment_key_widgets.h"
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
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      detalle_(std::move(context)) {
    setObjectName(QStringLiteral("frmPagosDet"));
    setWindowTitle(detalle_.caption());
    setProperty("helpTopic", 1042);
    resize(ui::twips(7260), ui::twips(4650));

    cajas_ = armaCajasPago(
        this, detalle_, syncing_, [this] { pull(); }, QStringLiteral("Número de formulario"),
        QStringLiteral("Fecha de pago"));
    QGroupBox* frame1 = cajas_.frame1;
    periodo_ = cajas_.periodo;
    formulario_ = cajas_.formulario;
    orden_ = cajas_.orden;
    fecha_ = cajas_.fecha;

    auto* frame3 = new QGroupBox(QStringLiteral("Información de pagos"), frame1);
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto* amounts = new QFormLayout(frame3);
    for (int i = 0; i < 4; ++i) {
        // The remembered value is taken before the box rewrites its text on entry.
        auto* box = new ui::TextBox(frame3);
        connect(box, &ui::TextBox::gotFocus, this, [this, i] { detalle_.enfocaMonto(i); });
        box->setObjectName(QStringLiteral("TxtMonto(%1)").arg(i));
        enlazaMonto(*box);
        montos_.at(static_cast<std::size_t>(i)) = box;
        labels_.at(static_cast<std::size_t>(i)) = new QLabel(PagosDetalle::etiqueta(i), frame3);
        amounts->addRow(labels_.at(static_cast<std::size_t>(i)), box);
        connect(box, &ui::TextBox::change, this, [this, i] {
            if (syncing_)
                return;
            detalle_.setMonto(i, TxtMonto(i)->text());
            pull();
        });
    }
    TxtMonto(2)->setEnabled(false);
    TxtMonto(2)->setMaxLength(20);
    TxtMonto(3)->setMaxLength(20);
    TxtMonto(3)->setVisible(detalle_.muestraIngresos());
    labels_[3]->setVisible(detalle_.muestraIngresos());

    cajas_.inner->addWidget(frame3);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame1);
    buttons_ = botonesAceptarSalir(this, outer, QStringLiteral("CmdITF"));

    connect(CmdITF(0), &QPushButton::clicked, this, &PagosDetWindow::Aceptar);
    connect(CmdITF(1), &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    pull();
    if (detalle_.claveBloqueada())
        bloqueaClavePago(cajas_);
}

void PagosDetWindow::pull() {
    syncing_ = true;
    muestraClavePago(cajas_, detalle_);
    for (int i = 0; i < 4; ++i)
        ponTexto(TxtMonto(i), detalle_.monto(i));
    // The income-first forms take the income before the payments.
    if (detalle_.ingresoPrimero())
        setTabOrder(fecha_, TxtMonto(3));
    syncing_ = false;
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
        return TxtMonto(static_cast<int>(campo) - static_cast<int>(C::Monto0));
    }
}

void PagosDetWindow::Aceptar() {
    const Resultado r = detalle_.Aceptar();
    pull();
    if (r == Resultado::Cerrar) {
        done(QDialog::Accepted);
        return;
    }
    if (const auto campo = detalle_.foco()) {
        if (QWidget* w = widget(*campo); w->isEnabled())
            w->setFocus();
    }
}

} // namespace details::payments
