/*
 * Builds the norm detail dialog over a NormaDetalle and keeps the two in step. The constructor
 * lays out a type combo, a description label, a number box and an amount box, and wires each edit
 * so it writes into the detail. pull copies the detail back into the widgets while syncing_ is
 * set, so those writes are not fed back. Aceptar asks the detail to accept, redraws, and hands
 * trasAceptar the widget the detail names for focus, if any.
 */
#include "details/payments/windows/norma_window.h"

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

NormaDetWindow::NormaDetWindow(DetailContext context, QWidget* parent)
    : DetailForm(QStringLiteral("frmNormaDet"), parent), detalle_(context, itemsNormas(*context.database)) {
    presenta(detalle_.caption(), detalle_.helpTopic());
    resize(ui::twips(4380), ui::twips(2730));

    auto* frame = new QGroupBox(QStringLiteral("Norma"), this);
    // The combo is filled from detalle_.items() in order, so its list index and detalle_.tipo()
    // count the same positions, which pull relies on when it compares them.
    tipo_ = lista(frame, QStringLiteral("cboNorma"), detalle_.items());
    descripcion_ = new QLabel(frame);
    descripcion_->setObjectName(QStringLiteral("lblDesNorma"));
    numero_ = ui::textBox(frame, QStringLiteral("txtnumero"), 15);
    // Paste is refused, so text reaches the number box only through typed keys, and each key
    // passes the alphanumeric filter below.
    numero_->setPasteRefused(ui::kAllPasteGestures);
    numero_->setKeyPressFilter(filtroConMayusculas(
        [](char16_t key) { return validation::cValidacion().FiltraTeclaAlfanumerico(key, true, 0); }));
    monto_ = cajaMonto(frame, QStringLiteral("TxtMtoRetenido"), NormaDetalle::kReglasMonto);
    ui::fieldRows(frame, {{QStringLiteral("Tipo:"), tipo_},
                          {QString(), descripcion_},
                          {QStringLiteral("Número:"), numero_},
                          {NormaDetalle::etiquetaMonto(), monto_}});
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    buttons_ = botonesAceptarSalir(this, outer, QStringLiteral("CmdITF"));

    connect(tipo_, &ui::ComboBox::click, this, ui::guarded([this] {
                if (syncing_)
                    return;
                detalle_.eligeTipo(tipo_->ListIndex());
                pull();
                if (detalle_.modo() == Modo::Nuevo && numero_->isEnabled())
                    numero_->setFocus();
            }));
    connect(numero_, &ui::TextBox::change, this, ui::guarded([this] {
                if (!syncing_)
                    detalle_.setNumero(numero_->text());
            }));
    connect(monto_, &ui::TextBox::change, this, ui::guarded([this] {
                if (!syncing_)
                    detalle_.setMonto(monto_->text());
            }));
    connect(CmdITF(0), &QPushButton::clicked, this, ui::guarded([this] { Aceptar(); }));
    connect(CmdITF(1), &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // The first pull fills the widgets before the key fields are disabled, so a locked row still
    // shows its type and number.
    pull();
    if (detalle_.claveBloqueada()) {
        tipo_->setEnabled(false);
        numero_->setEnabled(false);
    }
}

void NormaDetWindow::pull() {
    syncing_ = true;
    // Set only when it differs; if setting it raises a click, the handler returns because syncing_
    // is already true.
    if (tipo_->ListIndex() != detalle_.tipo())
        tipo_->setListIndex(detalle_.tipo());
    descripcion_->setText(detalle_.lblDesNorma());
    ponTexto(numero_, detalle_.numero());
    ponTexto(monto_, detalle_.monto());
    syncing_ = false;
}

void NormaDetWindow::Aceptar() {
    const Resultado r = detalle_.Aceptar();
    pull();
    // The order of this array must follow the detail's focus values: 0 picks tipo_, 1 numero_, 2
    // monto_; an empty foco() passes nullptr.
    QWidget* const campos[] = {tipo_, numero_, monto_};
    const auto campo = detalle_.foco();
    trasAceptar(*this, r, campo ? campos[static_cast<int>(*campo)] : nullptr);
}

} // namespace details::payments
