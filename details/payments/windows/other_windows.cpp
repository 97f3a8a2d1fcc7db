#include "details/payments/windows/other_windows.h"

#include "details/payments/param_lists.h"
#include "details/payments/windows/payment_key_widgets.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/focus_move.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/twips.h"
#include "platform/validation/validacion.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <functional>

namespace details::payments {

namespace {

constexpr auto kFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

template <class Field> void enfoca(const std::optional<Field>& campo, QWidget* const* widgets) {
    if (!campo)
        return;
    QWidget* w = widgets[static_cast<int>(*campo)];
    if (w && w->isEnabled())
        w->setFocus();
}

// "&Aceptar" of a detail window: a refused check puts the focus on its field; a saved new row
// leaves the form open for the next with the focus on its first field.
template <class Detalle, std::size_t N>
void acepta(QDialog& window, Detalle& detalle, const std::array<QWidget*, N>& widgets, QWidget* primero,
            const std::function<void()>& pull) {
    if (const auto fallo = detalle.Valida_Datos()) {
        enfoca(fallo->foco, widgets.data());
        return;
    }
    const Resultado r = detalle.Aceptar();
    pull();
    if (r == Resultado::Cerrar)
        window.done(QDialog::Accepted);
    else if (primero->isEnabled())
        primero->setFocus();
}

} // namespace

// ---- frmPagCtaDet ----------------------------------------------------------------------------

PagCtaDetWindow::PagCtaDetWindow(DetailContext context, QWidget* parent)
    : QDialog(parent, kFlags), detalle_(std::move(context)) {
    setObjectName(QStringLiteral("frmPagCtaDet"));
    setWindowTitle(detalle_.caption());
    setProperty("helpTopic", 1042);
    resize(ui::twips(7215), ui::twips(5565));

    cajas_ = armaCajasPago(
        this, detalle_, syncing_, [this] { pull(); }, QStringLiteral("Número de Formulario"),
        QStringLiteral("Fecha de Pago   "));
    QGroupBox* frame1 = cajas_.frame1;
    periodo_ = cajas_.periodo;
    formulario_ = cajas_.formulario;
    orden_ = cajas_.orden;
    fecha_ = cajas_.fecha;

    auto* frame3 = new QGroupBox(QStringLiteral("Información de pagos"), frame1);
    auto* amounts = new QFormLayout(frame3);
    for (int i = 0; i < 7; ++i) {
        auto* box = cajaMonto(frame3, QStringLiteral("TxtMonto(%1)").arg(i), {});
        montos_.at(static_cast<std::size_t>(i)) = box;
        amounts->addRow(i == 6 ? QStringLiteral("Pago Total:") : PagCtaDetalle::etiqueta(i), box);
        connect(box, &ui::TextBox::change, this, [this, i] {
            if (syncing_)
                return;
            detalle_.setMonto(i, TxtMonto(i)->text());
            pull();
        });
    }
    TxtMonto(4)->setEnabled(false);
    TxtMonto(6)->setEnabled(false);
    TxtMonto(6)->setMaxLength(20);

    cajas_.inner->addWidget(frame3);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame1);
    buttons_ = botonesAceptarSalir(this, outer, QStringLiteral("CmdITF"));

    connect(CmdITF(0), &QPushButton::clicked, this, &PagCtaDetWindow::Aceptar);
    connect(CmdITF(1), &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    pull();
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
    const std::array<QWidget*, 11> widgets = {periodo_,    formulario_, orden_,      fecha_,
                                              TxtMonto(0), TxtMonto(1), TxtMonto(2), TxtMonto(3),
                                              TxtMonto(4), TxtMonto(5), TxtMonto(6)};
    acepta(*this, detalle_, widgets, periodo_, [this] { pull(); });
}

// ---- frmNormaDet -----------------------------------------------------------------------------

NormaDetWindow::NormaDetWindow(DetailContext context, QWidget* parent)
    : QDialog(parent, kFlags), detalle_(std::move(context), itemsNormas()) {
    setObjectName(QStringLiteral("frmNormaDet"));
    setWindowTitle(detalle_.caption());
    setProperty("helpTopic", detalle_.helpTopic());
    resize(ui::twips(4380), ui::twips(2730));

    auto* frame = new QGroupBox(QStringLiteral("Norma"), this);
    tipo_ = new ui::ComboBox(frame);
    tipo_->setObjectName(QStringLiteral("cboNorma"));
    for (const app::ComboItem& item : detalle_.items())
        tipo_->AddItem(item.text, item.code);
    descripcion_ = new QLabel(frame);
    descripcion_->setObjectName(QStringLiteral("lblDesNorma"));
    numero_ = new ui::TextBox(frame);
    numero_->setObjectName(QStringLiteral("txtnumero"));
    numero_->setMaxLength(15);
    numero_->setPasteRefused(ui::kAllPasteGestures);
    numero_->setKeyPressFilter(filtroConMayusculas(
        [](char16_t key) { return validation::cValidacion().FiltraTeclaAlfanumerico(key, true, 0); }));
    monto_ = cajaMonto(frame, QStringLiteral("TxtMtoRetenido"), NormaDetalle::kReglasMonto);
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("Tipo:"), tipo_);
    form->addRow(QString(), descripcion_);
    form->addRow(QStringLiteral("Número:"), numero_);
    form->addRow(NormaDetalle::etiquetaMonto(), monto_);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    buttons_ = botonesAceptarSalir(this, outer, QStringLiteral("CmdITF"));

    connect(tipo_, &ui::ComboBox::click, this, [this] {
        if (syncing_)
            return;
        detalle_.eligeTipo(tipo_->ListIndex());
        pull();
        if (detalle_.modo() == Modo::Nuevo && numero_->isEnabled())
            numero_->setFocus();
    });
    connect(numero_, &ui::TextBox::change, this, [this] {
        if (!syncing_)
            detalle_.setNumero(numero_->text());
    });
    connect(monto_, &ui::TextBox::change, this, [this] {
        if (!syncing_)
            detalle_.setMonto(monto_->text());
    });
    connect(CmdITF(0), &QPushButton::clicked, this, &NormaDetWindow::Aceptar);
    connect(CmdITF(1), &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    pull();
    if (detalle_.claveBloqueada()) {
        tipo_->setEnabled(false);
        numero_->setEnabled(false);
    }
}

void NormaDetWindow::pull() {
    syncing_ = true;
    if (tipo_->ListIndex() != detalle_.tipo())
        tipo_->setListIndex(detalle_.tipo());
    descripcion_->setText(detalle_.lblDesNorma());
    ponTexto(numero_, detalle_.numero());
    ponTexto(monto_, detalle_.monto());
    syncing_ = false;
}

void NormaDetWindow::Aceptar() {
    acepta(*this, detalle_, std::array<QWidget*, 3>{tipo_, numero_, monto_}, tipo_, [this] { pull(); });
}

// ---- frmFextdet ------------------------------------------------------------------------------

FextDetWindow::FextDetWindow(DetailContext context, QWidget* parent)
    : QDialog(parent, kFlags), detalle_(std::move(context), CargaComboSinNadeku()) {
    setObjectName(QStringLiteral("frmFextdet"));
    setWindowTitle(FextDetalle::caption());
    setProperty("helpTopic", 1042);

    auto* frame = new QGroupBox(QStringLiteral("Detalle del Impuesto a la Renta de fuente extranjera"), this);
    auto* paisFrame = new QGroupBox(QStringLiteral("País"), frame);
    pais_ = new ui::ComboBox(paisFrame);
    pais_->setObjectName(QStringLiteral("cboPais"));
    for (const app::ComboItem& item : detalle_.items())
        pais_->AddItem(item.text, item.code);
    descripcion_ = new QLabel(paisFrame);
    descripcion_->setObjectName(QStringLiteral("lblPais"));
    descripcion_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* paisForm = new QFormLayout(paisFrame);
    paisForm->addRow(QStringLiteral("Código :"), pais_);
    paisForm->addRow(QStringLiteral("Descripción :"), descripcion_);
    monto_ = cajaMonto(frame, QStringLiteral("TxtMtoSaldo"), FextDetalle::kReglasMonto);
    auto* form = new QFormLayout(frame);
    form->addRow(paisFrame);
    form->addRow(QStringLiteral("Monto del Impuesto:"), monto_);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    buttons_ = botonesAceptarSalir(this, outer, QStringLiteral("CmdExtranjero"));

    connect(pais_, &ui::ComboBox::click, this, [this] {
        if (syncing_)
            return;
        detalle_.eligePais(pais_->ListIndex());
        pull();
        if (detalle_.modo() == Modo::Nuevo && monto_->isEnabled())
            monto_->setFocus();
    });
    connect(monto_, &ui::TextBox::change, this, [this] {
        if (!syncing_)
            detalle_.setMonto(monto_->text());
    });
    connect(CmdExtranjero(0), &QPushButton::clicked, this, &FextDetWindow::Aceptar);
    connect(CmdExtranjero(1), &QPushButton::clicked, this, &FextDetWindow::Salir);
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
    acepta(*this, detalle_, std::array<QWidget*, 2>{pais_, monto_}, pais_, [this] { pull(); });
}

void FextDetWindow::Salir() {
    if (detalle_.alCerrar() == FextDetalle::Cierre::Cerrar)
        done(QDialog::Rejected);
    else
        pull();
}

} // namespace details::payments
