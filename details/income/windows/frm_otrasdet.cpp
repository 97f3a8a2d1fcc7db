/*
 * Builds the window for the other income entries over form_. lee copies the widgets into
 * form_.valores before Aceptar, and muestra copies them back afterwards. Captions, the row labels,
 * which rows show and which boxes are open all come from form_. The same window thus serves period
 * amounts, donations with a date, and entries with a bank movement. The accept button runs lee,
 * then Aceptar, and then hands trasAceptar the field for the focus.
 */
#include "details/income/windows/frm_otrasdet.h"

#include "details/common/amounts.h"
#include "details/common/windows/amount_edit.h"
#include "details/common/windows/detail_widgets.h"
#include "details/income/entry_rules.h"
#include "details/income/windows/income_widgets.h"
#include "platform/ui/application.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/focus_move.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/shell.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/text_box.h"
#include "platform/ui/twips.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace details::income {

FrmOtrasdet::FrmOtrasdet(DetalleContexto context, QWidget* parent)
    : DetailForm(QStringLiteral("frmOtrasdet"), parent), form_(std::move(context)) {
    presenta(form_.caption(), form_.helpTopic());
    resize(ui::twips(7290), ui::twips(3900));
    auto* frame = new QGroupBox(form_.frameCaption(), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* tipo = new ui::TextBox(frame);
    tipo->setObjectName(QStringLiteral("txtTipo"));
    tipo->setText(form_.tipoMostrado);
    tipo->setEnabled(false);
    // Period entries allow 15 characters in the number box; the others allow 11.
    ruc_ = texto(frame, "TxtNumRUC", form_.esPeriodo() ? 15 : 11);
    razon_ = texto(frame, "TxtRazon", 40);
    periodo_ = details::cajaPeriodo(frame, form_.context().periodo);
    fecha_ = mascara(frame, "MskFec_donacion", QStringLiteral("##/##/####"));
    // The amount box of the detail forms: "0.00" when entered blank, Enter only on a value.
    monto_ = details::cajaMonto(frame, QStringLiteral("TxtMtoRetenido"),
                                {.blankBecomesZero = true, .enterNeedsValue = true, .fixNonNumeric = true});
    itf_ = texto(frame, "txtTotItf", 30);
    // Read-only. When the bank movement row shows, it is refilled from each change of the amount.
    itf_->setEnabled(false);
    // The payer's type and name are read whole, and a donee's or bank's name is typed whole.
    ui::fitCapitals(tipo, 30);
    ui::fitCapitals(razon_, razon_->maxLength());
    ui::fitCapitals(ruc_, ruc_->maxLength());
    const auto& labels = form_.valores.etiquetas;
    // The identification stands in a frame of its own inside the entry's; the rows take their
    // fields into their frame.
    auto* identificacion = new QGroupBox(form_.identificationCaption(), frame);
    identificacion->setObjectName(QStringLiteral("Frame2"));
    ui::fieldRows(identificacion, {{QStringLiteral("Tipo de Documento"), tipo, form_.muestraTipo()},
                                   {labels[0], ruc_},
                                   {labels[1], razon_}});
    auto* entrada = new QWidget(frame);
    ui::fieldRows(entrada, {{QStringLiteral("Período tributario :"), periodo_, form_.esPeriodo()},
                            {QStringLiteral("Fecha de la donación"), fecha_, form_.fechaVisible()},
                            {labels[2], monto_},
                            {QStringLiteral("Movimiento bancario al 31/12/") + form_.context().periodo, itf_,
                             form_.movimientoVisible()}});
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(identificacion);
    frameLayout->addWidget(entrada);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    buttons_ = details::botonesAceptarSalir(this, outer, QStringLiteral("CmdITF"));

    // Pasting by Shift+Insert or the mouse is refused in both boxes, so text only enters through
    // the key filters.
    for (ui::TextBox* box : {ruc_, razon_})
        box->setPasteRefused(ui::PasteGesture::ShiftInsert | ui::PasteGesture::Mouse);
    // Each key typed in the RUC box goes through FiltraTeclaNumero.
    ruc_->setKeyPressFilter(
        [](char16_t key) -> char16_t { return validation::cValidacion().FiltraTeclaNumero(key); });
    // Enter does not move on by itself here. teclaRazon decides both the key kept and whether the
    // focus moves.
    razon_->setEnterMovesOn(false);
    razon_->setKeyPressFilter([this](char16_t key) -> char16_t {
        const TeclaConMovida t = teclaRazon(razon_->text(), razon_->maxLength(), key);
        if (t.mueve)
            ui::moveFocusOn();
        return t.key;
    });
    // The date check runs through conEnter; every other key passes unchanged.
    fecha_->setKeyPressFilter(
        conEnter([this] { return Valida_FechadeDonacion(fecha_->text(), 0, form_.context().today()); },
                 [](char16_t key) { return key; }));
    if (form_.movimientoVisible())
        connect(monto_, &ui::TextBox::change, this,
                ui::guarded([this] { itf_->setText(movimientoBancario(monto_->text())); }));
    // The widgets are read before Aceptar. They are shown again only when the form stays open,
    // then the focus goes to campoTras's choice.
    connect(CmdITF(0), &QPushButton::clicked, this, ui::guarded([this] {
                lee();
                const details::Resultado r = form_.Aceptar();
                if (r != details::Resultado::Cerrar)
                    muestra();
                trasAceptar(*this, r, campoTras(r == details::Resultado::Grabado));
            }));
    // Closes straight away, without asking about unsaved input.
    connect(CmdITF(1), &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    muestra();
}

void FrmOtrasdet::lee() {
    OtraEntrada& v = form_.valores;
    v.ruc = ruc_->text();
    v.razon = razon_->text();
    v.periodo = periodo_->text();
    v.fecha = fecha_->text();
    v.monto = monto_->text();
}

// After "&Aceptar" left the form open: the period, or the RUC of the next donee or bank; or the
// field of the failing check.
QWidget* FrmOtrasdet::campoTras(bool grabado) const {
    if (grabado)
        return form_.esPeriodo() ? static_cast<QWidget*>(periodo_) : ruc_;
    if (const std::optional<CampoOtras> fallo = form_.fallo()) {
        // Indexed by the CampoOtras value, so this array must keep the enum's order: RUC, name,
        // period, date, amount.
        QWidget* const campos[] = {ruc_, razon_, periodo_, fecha_, monto_};
        return campos[static_cast<int>(*fallo)];
    }
    return nullptr;
}

void FrmOtrasdet::muestra() {
    const OtraEntrada& v = form_.valores;
    ruc_->setText(v.ruc);
    ruc_->setEnabled(form_.rucEditable());
    razon_->setText(v.razon);
    // The name box opens and closes together with the RUC box.
    razon_->setEnabled(form_.rucEditable());
    escribeMascara(periodo_, v.periodo);
    periodo_->setEnabled(form_.periodoEditable());
    escribeMascara(fecha_, v.fecha);
    monto_->setText(v.monto);
}

} // namespace details::income
