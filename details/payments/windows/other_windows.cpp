/*
 * Builds three detail dialogs, each over its own detail object: account payments, norms and
 * foreign-source income tax. Every window follows one pattern: the constructor lays out the
 * widgets and connects each edit to a detail setter, pull copies the detail's state back into the
 * widgets with syncing_ set so those writes are not fed back, and Aceptar runs the detail's own
 * Aceptar, redraws, and passes trasAceptar the widget matching the detail's focus field. The
 * payment window takes its period, form, order and date boxes from armaCajasPago.
 */
#include "details/payments/windows/other_windows.h"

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

namespace {

// A drop-down list of a detail form: its items with their codes, Enter moving on.
ui::ComboBox* lista(QWidget* parent, const QString& name, const std::vector<app::ComboItem>& items) {
    // Items are added in the given order with their codes, so list indexes match positions in
    // items.
    auto* combo = new ui::ComboBox(parent);
    combo->setObjectName(name);
    for (const app::ComboItem& item : items)
        combo->AddItem(item.text, item.code);
    combo->setEnterMovesOn(true);
    return combo;
}

} // namespace

// ---- frmPagCtaDet ----------------------------------------------------------------------------

PagCtaDetWindow::PagCtaDetWindow(DetailContext context, QWidget* parent)
    : DetailForm(QStringLiteral("frmPagCtaDet"), parent), detalle_(std::move(context)) {
    presenta(detalle_.caption(), 1042);
    resize(ui::twips(7215), ui::twips(5565));

    // The shared key boxes hold references to detalle_ and syncing_, which live as long as this
    // window.
    cajas_ = armaCajasPago(
        this, detalle_, syncing_, [this] { pull(); }, QStringLiteral("Número de Formulario"),
        QStringLiteral("Fecha de Pago   "));
    auto* frame3 = new QGroupBox(QStringLiteral("Información de pagos"), cajas_.frame1);
    std::vector<ui::FieldRow> rows;
    // Seven amount boxes: indexes 0 to 5 take their captions from PagCtaDetalle::etiqueta, and
    // index 6 is the total.
    for (int i = 0; i < 7; ++i) {
        auto* box = cajaMonto(frame3, QStringLiteral("TxtMonto(%1)").arg(i), {});
        montos_.at(static_cast<std::size_t>(i)) = box;
        rows.push_back({i == 6 ? QStringLiteral("Pago Total:") : PagCtaDetalle::etiqueta(i), box});
        connect(box, &ui::TextBox::change, this, ui::guarded([this, i] {
                    if (syncing_)
                        return;
                    // Each edit goes to the detail and then pull rewrites all seven boxes, so any
                    // amount the detail changed in response shows at once; syncing_ stops pull's
                    // own writes from re-entering this handler.
                    detalle_.setMonto(i, TxtMonto(i)->text());
                    pull();
                }));
    }
    ui::fieldRows(frame3, rows);
    // Boxes 4 and 6 stay disabled for good, since pull only toggles boxes 0 to 2.
    TxtMonto(4)->setEnabled(false);
    TxtMonto(6)->setEnabled(false);
    TxtMonto(6)->setMaxLength(20);

    cajas_.inner->addWidget(frame3);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(cajas_.frame1);
    buttons_ = botonesAceptarSalir(this, outer, QStringLiteral("CmdITF"));

    connect(CmdITF(0), &QPushButton::clicked, this, ui::guarded([this] { Aceptar(); }));
    connect(CmdITF(1), &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // Filling the boxes comes before locking the key, so a locked row still shows its period, form
    // and order.
    pull();
    if (detalle_.claveBloqueada())
        bloqueaClavePago(cajas_);
}

void PagCtaDetWindow::pull() {
    syncing_ = true;
    muestraClavePago(cajas_, detalle_);
    for (int i = 0; i < 7; ++i)
        ponTexto(TxtMonto(i), detalle_.monto(i));
    // Boxes 0 to 2 follow creditosHabilitados() on every redraw, after their text is set.
    for (int i = 0; i < 3; ++i)
        TxtMonto(i)->setEnabled(detalle_.creditosHabilitados());
    syncing_ = false;
}

void PagCtaDetWindow::Aceptar() {
    const Resultado r = detalle_.Aceptar();
    pull();
    const auto campo = detalle_.foco();
    QWidget* const claves[] = {cajas_.periodo, cajas_.formulario, cajas_.orden, cajas_.fecha};
    // foco() values 0 to 3 name the key boxes in claves order and anything higher an amount: value
    // 5 gives TxtMonto(1); no focus gives -1 and so nullptr.
    const int n = campo ? static_cast<int>(*campo) : -1;
    trasAceptar(*this, r, n < 0 ? nullptr : n < 4 ? claves[n] : TxtMonto(n - 4));
}

// ---- frmNormaDet -----------------------------------------------------------------------------

NormaDetWindow::NormaDetWindow(DetailContext context, QWidget* parent)
    : DetailForm(QStringLiteral("frmNormaDet"), parent), detalle_(std::move(context), itemsNormas()) {
    presenta(detalle_.caption(), detalle_.helpTopic());
    resize(ui::twips(4380), ui::twips(2730));

    auto* frame = new QGroupBox(QStringLiteral("Norma"), this);
    // Filled in order, so the combo index and detalle_.tipo() share positions for pull's
    // comparison.
    tipo_ = lista(frame, QStringLiteral("cboNorma"), detalle_.items());
    descripcion_ = new QLabel(frame);
    descripcion_->setObjectName(QStringLiteral("lblDesNorma"));
    numero_ = ui::textBox(frame, QStringLiteral("txtnumero"), 15);
    // Paste is refused, so the number box takes only typed keys that pass the alphanumeric filter.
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
                // On a new row the cursor moves on to the number once a type is chosen, unless the
                // number box is disabled.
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
    // pull runs before the key is disabled, so a locked row still shows its type and number.
    pull();
    if (detalle_.claveBloqueada()) {
        tipo_->setEnabled(false);
        numero_->setEnabled(false);
    }
}

void NormaDetWindow::pull() {
    syncing_ = true;
    // Set only when it differs; with syncing_ already true, any click this raises is ignored.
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
    // Array order must match the detail's focus values: 0 is the type, 1 the number, 2 the amount.
    QWidget* const campos[] = {tipo_, numero_, monto_};
    const auto campo = detalle_.foco();
    trasAceptar(*this, r, campo ? campos[static_cast<int>(*campo)] : nullptr);
}

// ---- frmFextdet ------------------------------------------------------------------------------

FextDetWindow::FextDetWindow(DetailContext context, QWidget* parent)
    : DetailForm(QStringLiteral("frmFextdet"), parent), detalle_(std::move(context), CargaComboSinNadeku()) {
    presenta(detalle_.caption(), 1042);

    auto* frame = new QGroupBox(QStringLiteral("Detalle del Impuesto a la Renta de fuente extranjera"), this);
    auto* paisFrame = new QGroupBox(QStringLiteral("País"), frame);
    // The country combo lists detalle_.items() in order, which pull compares with detalle_.pais().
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
                if (syncing_)
                    return;
                detalle_.eligePais(pais_->ListIndex());
                pull();
                // On a new row choosing a country sends the cursor to the amount, if that box can
                // take it.
                if (detalle_.modo() == Modo::Nuevo && monto_->isEnabled())
                    monto_->setFocus();
            }));
    connect(monto_, &ui::TextBox::change, this, ui::guarded([this] {
                if (!syncing_)
                    detalle_.setMonto(monto_->text());
            }));
    connect(CmdExtranjero(0), &QPushButton::clicked, this, ui::guarded([this] { Aceptar(); }));
    // The second button asks the detail before closing; see Salir.
    connect(CmdExtranjero(1), &QPushButton::clicked, this, ui::guarded([this] { Salir(); }));
    pull();
    // Only the country is locked on an existing key; the amount stays editable.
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
    // Index 0 is the country and 1 the amount, matching the detail's focus values.
    QWidget* const campos[] = {pais_, monto_};
    const auto campo = detalle_.foco();
    trasAceptar(*this, r, campo ? campos[static_cast<int>(*campo)] : nullptr);
}

void FextDetWindow::Salir() {
    // Only Cierre::Cerrar closes the dialog; on any other answer the window stays open and pull
    // shows the detail's current state.
    if (detalle_.alCerrar() == FextDetalle::Cierre::Cerrar)
        done(QDialog::Rejected);
    else
        pull();
}

} // namespace details::payments
