/*
 * Edits one voucher under a payer: its period, type, series, number, issue date and amount.
 * ComprobanteForm form_ keeps the values. lee copies the widgets into form_.valores, and muestra
 * copies them back and sets which fields are enabled, so each action reads first and redraws
 * after. Key filters mark the voucher changed and check a field when Enter is pressed, and the
 * focus handlers reshape the amount on entry and exit. Aceptar and Salir end through campoTras,
 * which picks the field to focus.
 */
#include "details/income/windows/frm_ret_det.h"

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

FrmRetDet::FrmRetDet(DetalleContexto context, QWidget* parent)
    : DetailForm(QStringLiteral("frmRetDet"), parent), form_(std::move(context)) {
    presenta(form_.caption(), 1065);
    resize(ui::twips(4860), ui::twips(4290));
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    periodo_ = details::cajaPeriodo(frame, form_.context().periodo);
    tipo_ = new ui::ComboBox(frame);
    tipo_->setObjectName(QStringLiteral("CmbRetencion"));
    for (const app::ComboItem& item : form_.tipos())
        tipo_->AddItem(item.text, item.code);
    descripcion_ = new QLabel(frame);
    descripcion_->setObjectName(QStringLiteral("lbltip"));
    serie_ = texto(frame, "TxtSerOri", 4);
    numero_ = texto(frame, "txtNumOri", 8);
    fecha_ = mascara(frame, "mskFecEmiOri", QStringLiteral("##/##/####"));
    importe_ = texto(frame, "txtImporte", 15);
    importe_->setAlignment(Qt::AlignRight);
    // These fields take Enter in their own key rules.
    for (ui::TextBox* box : {serie_, numero_, static_cast<ui::TextBox*>(fecha_), importe_})
        box->setEnterMovesOn(false);
    // Series refuses Shift+Insert and mouse pastes; number and amount refuse only Shift+Insert.
    serie_->setPasteRefused(ui::PasteGesture::ShiftInsert | ui::PasteGesture::Mouse);
    numero_->setPasteRefused(ui::PasteGesture::ShiftInsert);
    importe_->setPasteRefused(ui::PasteGesture::ShiftInsert);
    // The combo and its description share one row, with the description beside it and its width
    // reserved for the longest text.
    auto* tipoRow = new QWidget(frame);
    auto* tipoLayout = new QHBoxLayout(tipoRow);
    tipoLayout->setContentsMargins(0, 0, 0, 0);
    tipo_->setParent(tipoRow);
    descripcion_->setParent(tipoRow);
    tipoLayout->addWidget(tipo_);
    tipoLayout->addWidget(descripcion_);
    QStringList descripciones;
    for (const app::ComboItem& item : form_.tipos())
        descripciones << ComprobanteForm::descripcionDe(item.text);
    reservaAncho(descripcion_, descripciones);
    ui::fieldRows(frame, {{QStringLiteral("Período:"), periodo_},
                          {QStringLiteral("Tipo de CDP :"), tipoRow},
                          {QStringLiteral("Serie CDP:"), serie_},
                          {QStringLiteral("Nro. de CDP:"), numero_},
                          {QStringLiteral("Fecha de emisión:"), fecha_},
                          {QStringLiteral("Ingreso Atribuido:"), importe_}});
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    buttons_ = details::botonesAceptarSalir(this, outer, QStringLiteral("cmddetalle"));

    // Every key typed in series, number, date or amount marks the voucher changed.
    const auto marca = [this](ui::KeyPressFilter filter) {
        return [this, filter = std::move(filter)](char16_t key) -> char16_t {
            // Set before the inner filter runs, so even a dropped key such as Enter marks the
            // voucher changed.
            form_.cambiado = true;
            return filter(key);
        };
    };
    serie_->setKeyPressFilter(
        marca(conEnter([this] { return enterSerie(serie_->text(), form_.caption()); },
                       [this](char16_t key) { return teclaSerie(serie_->text(), key); })));
    numero_->setKeyPressFilter(
        marca(conEnter([this] { return enterNumero(numero_->text(), form_.caption()); },
                       [](char16_t key) { return teclaNumero(key); })));
    // The date filter lets every key through; only Enter is checked, against today's date from the
    // context.
    fecha_->setKeyPressFilter(marca(conEnter(
        [this] { return enterFechaEmision(fecha_->text(), form_.context().today(), form_.caption()); },
        [](char16_t key) { return key; })));
    importe_->setKeyPressFilter(marca([this](char16_t key) -> char16_t {
        // The amount handles Enter itself: teclaImporte says both which key to keep and whether
        // focus moves on.
        const TeclaConMovida t = teclaImporte(importe_->text(), key, form_.codigoTipo());
        if (t.mueve)
            ui::moveFocusOn();
        return t.key;
    }));
    connect(tipo_, &ui::ComboBox::click, this, ui::guarded([this] {
                // lee comes first because muestra rewrites every field from form_.valores; without
                // it, text typed before changing the type would be lost.
                lee();
                form_.eligeTipo(tipo_->ListIndex());
                muestra();
                // Focus moves only for a new voucher: back to the combo when the chosen type has
                // no description, otherwise to the series if it can take input.
                if (form_.context().modo != Modo::Nuevo)
                    return;
                if (form_.descripcionTipo().trimmed().isEmpty())
                    tipo_->setFocus();
                else if (serie_->isEnabled() && !serie_->isLocked())
                    serie_->setFocus();
            }));
    connect(serie_, &ui::TextBox::lostFocus, this,
            ui::guarded([this] { serie_->setText(serieAlSalir(serie_->text())); }));
    connect(numero_, &ui::TextBox::lostFocus, this,
            ui::guarded([this] { numero_->setText(numeroAlSalir(numero_->text(), form_.codigoTipo())); }));
    connect(importe_, &ui::TextBox::gotFocus, this, ui::guarded([this] {
                // While the amount has focus, its length limit follows the type and its text goes
                // through importeAlEntrar; on leaving, the limit widens to 18 and the text goes
                // through importeAlSalir.
                importe_->setMaxLength(largoImporte(form_.codigoTipo()));
                importe_->setText(importeAlEntrar(importe_->text()));
            }));
    importe_->setSelectOnEntry(true);
    connect(importe_, &ui::TextBox::lostFocus, this, ui::guarded([this] {
                importe_->setMaxLength(18);
                importe_->setText(importeAlSalir(importe_->text()));
            }));
    connect(cmddetalle(0), &QPushButton::clicked, this, ui::guarded([this] {
                lee();
                const details::Resultado r = form_.Aceptar();
                // A Cerrar result skips the redraw; trasAceptar gets the result and the field to
                // focus.
                if (r != details::Resultado::Cerrar)
                    muestra();
                trasAceptar(*this, r, campoTras(r == details::Resultado::Grabado));
            }));
    connect(cmddetalle(1), &QPushButton::clicked, this, ui::guarded([this] {
                lee();
                if (form_.Salir())
                    done(QDialog::Accepted);
                else {
                    muestra();
                    enfocaSiPuede(campoTras(false));
                }
            }));
    muestra();
}

void FrmRetDet::lee() {
    Comprobante& v = form_.valores;
    v.periodo = periodo_->text();
    // Series and number are stored as they would read after leaving their boxes, so a value typed
    // with the focus still inside is normalized too.
    v.serie = serieAlSalir(serie_->text());
    v.numero = numeroAlSalir(numero_->text(), form_.codigoTipo());
    v.fecha = fecha_->text();
    v.importe = importe_->text();
}

// After "&Aceptar" or "&Salir" left the form open: the period of the next voucher, or the field of
// the failing check.
QWidget* FrmRetDet::campoTras(bool grabado) const {
    if (grabado)
        return periodo_;
    if (const std::optional<CampoDet> fallo = form_.fallo()) {
        // Indexed by the CampoDet value, so the order must match that enumeration; the leading
        // nullptr gives value 0 no field.
        QWidget* const campos[] = {nullptr, periodo_, tipo_, serie_, numero_, fecha_, importe_};
        return campos[static_cast<int>(*fallo)];
    }
    return nullptr;
}

void FrmRetDet::muestra() {
    const Comprobante& v = form_.valores;
    escribeMascara(periodo_, v.periodo);
    periodo_->setEnabled(form_.periodoEditable());
    {
        // The blocker keeps setListIndex from raising the combo's click, whose handler would call
        // lee and muestra again.
        const QSignalBlocker quiet(tipo_);
        tipo_->setListIndex(form_.tipoActual());
    }
    descripcion_->setText(form_.descripcionTipo());
    // Series, number and date also lock when the type code is 99, while the combo follows
    // identidadEditable alone.
    const bool identidad = form_.identidadEditable() && form_.codigoTipo() != 99;
    tipo_->setEnabled(form_.identidadEditable());
    serie_->setText(v.serie);
    numero_->setText(v.numero);
    escribeMascara(fecha_, v.fecha);
    for (QWidget* w :
         {static_cast<QWidget*>(serie_), static_cast<QWidget*>(numero_), static_cast<QWidget*>(fecha_)})
        w->setEnabled(identidad);
    importe_->setMaxLength(largoImporte(form_.codigoTipo()));
    importe_->setText(v.importe);
}

} // namespace details::income
