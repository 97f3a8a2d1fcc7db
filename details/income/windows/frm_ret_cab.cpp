/*
 * Edits one payer's header and the list of details recorded under it. CabeceraForm form_ holds all
 * state: edits flow into it through textEdited and the type combo's click, and muestra copies its
 * state back into every widget, the name frame and the grid. Buttons run form_'s Nuevo, Modificar,
 * Eliminar, Aceptar and Salir. A detail opens as a modal FrmRetDet or FrmOtrasdet, after which the
 * detail list is reloaded. A refused action ends in enfoca, which moves focus to the field
 * form_.fallo() names.
 */
#include "details/income/windows/frm_ret_cab.h"

#include "details/common/amounts.h"
#include "details/common/windows/amount_edit.h"
#include "details/common/windows/detail_widgets.h"
#include "details/income/entry_rules.h"
#include "details/income/windows/frm_otrasdet.h"
#include "details/income/windows/frm_ret_det.h"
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
#include "platform/ui/window_room.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace details::income {

FrmRetCab::FrmRetCab(CabeceraContexto context, QWidget* parent)
    : DetailForm(QStringLiteral("frmRetCab"), parent), form_(std::move(context)) {
    presenta(form_.caption(), form_.helpTopic());
    resize(ui::twips(6975), ui::twips(5460));
    auto* frame1 = new QGroupBox(form_.frameCaption(), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    tipo_ = new ui::ComboBox(frame1);
    tipo_->setObjectName(QStringLiteral("CboTipo"));
    details::llenaTiposDoc(*tipo_, form_.tipos());
    tipoPropio_ = new QLabel(frame1);
    tipoPropio_->setObjectName(QStringLiteral("txtDescDoc1"));
    numero_ = texto(frame1, "txtrucdes", form_.largoNumero());
    // The business name and a person's names share one place, as tall as the taller of the two,
    // so that choosing a type never changes the form's size.
    nombresFrames_ = new QStackedWidget(frame1);
    razon_ = new QGroupBox(nombresFrames_);
    razon_->setObjectName(QStringLiteral("FraRazon"));
    personas_ = new QGroupBox(nombresFrames_);
    personas_->setObjectName(QStringLiteral("Franombres"));
    nombresFrames_->addWidget(razon_);
    nombresFrames_->addWidget(personas_);
    // Boxes 0 to 2 hold the surnames and given names, 20 letters each, in personas_; box 3 holds
    // the business name, 40 letters, in razon_.
    const char* names[] = {"txtNombre(0)", "txtNombre(1)", "txtNombre(2)", "txtNombre(3)"};
    for (std::size_t i = 0; i < 4; ++i)
        nombres_[i] = texto(i == 3 ? razon_ : personas_, names[i], i == 3 ? 40 : 20);
    // The business name stands under its long label, as wide as the 40 letters it may hold.
    auto* razonLayout = new QVBoxLayout(razon_);
    razonLayout->addWidget(
        new QLabel(QStringLiteral("Apellidos y nombres, denominación o razón social"), razon_));
    razonLayout->addWidget(nombres_[3]);
    ui::fitCapitals(nombres_[3], nombres_[3]->maxLength());
    ui::fieldRows(personas_, {{QStringLiteral("Apellido Paterno :"), nombres_[0]},
                              {QStringLiteral("Apellido Materno :"), nombres_[1]},
                              {QStringLiteral("Nombres :"), nombres_[2]}});
    // The number's label reads "Número de documento" when the type is shown and "RUC" otherwise.
    auto* ident = ui::fieldRows(
        frame1,
        {{QStringLiteral("Tipo de Documento :"), tipo_, form_.muestraTipo()},
         {QString(), tipoPropio_, form_.muestraTipo()},
         {form_.muestraTipo() ? QStringLiteral("Número de documento") : QStringLiteral("RUC"), numero_}});
    ident->addRow(nombresFrames_);
    QStringList descripciones;
    // Each description is the type text from position 7, at most 40 characters, trimmed. This is
    // the same cut muestra writes into tipoPropio_, so the reserved width fits every type.
    for (const app::ComboItem& item : form_.tipos())
        descripciones << item.text.mid(7, 40).trimmed();
    reservaAncho(tipoPropio_, descripciones);

    auto* frame2 = new QGroupBox(form_.detailFrameCaption(), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    grid_ = new ui::TableGrid(frame2);
    grid_->setObjectName(QStringLiteral("gridRet"));
    grid_->setCaptions(
        {"Tipo de CDP", "Serie", "Número CDP", "Fecha de emisión", form_.amountCaption(), "Periodo"});
    // When the header has no vouchers, only the amount and period columns stay visible; the first
    // four, which describe a voucher, are hidden.
    for (int c = 0; c < 4; ++c)
        grid_->setColumnHidden(c, !form_.comprobantes());
    // The grid asks form_ for its row count and each cell through these callbacks; muestra's
    // refresh redraws from them.
    grid_->setSource({[this] { return form_.detalle().rowCount(); },
                      [this](int row, int column) { return form_.celda(row, column); }});
    // A payer's months or vouchers are read a few at a time, whichever name frame is shown above.
    ui::keepRowsVisible(*grid_, 6);
    auto* inner = new QVBoxLayout(frame2);
    inner->addWidget(grid_);
    const auto detalle =
        ui::buttonRow(this, inner, QStringLiteral("cmdDetalle"),
                      {QStringLiteral("&Nuevo"), QStringLiteral("&Modificar"), QStringLiteral("&Eliminar")});
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame1);
    outer->addWidget(frame2);
    auto* bottom = new QHBoxLayout;
    count_ = ui::borderedLabel(this, QStringLiteral("lblnumcom"));
    count_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    bottom->addWidget(count_);
    outer->addLayout(bottom);
    const auto cierre = ui::buttonRow(this, bottom, QStringLiteral("cmdDetalle"),
                                      {QStringLiteral("&Aceptar"), QStringLiteral("&Salir")}, true);
    // buttons_ ends up as 0 Nuevo, 1 Modificar, 2 Eliminar, 3 Aceptar, 4 Salir, the indices
    // cmdDetalle and every handler below use.
    std::copy(detalle.begin(), detalle.end(), buttons_.begin());
    std::copy(cierre.begin(), cierre.end(), buttons_.begin() + 3);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setObjectName(QStringLiteral("cmdDetalle(%1)").arg(i));
        // A sent header leaves only Salir, index 4, enabled.
        buttons_[i]->setEnabled(!form_.context().enviada || i == 4);
    }
    setExitButton(cmdDetalle(4));

    connect(tipo_, &ui::ComboBox::click, this, ui::guarded([this] {
                // muestra sets showing_ while it writes the combo, so a click raised by that write
                // does not call eligeTipo and muestra again.
                if (showing_)
                    return;
                form_.eligeTipo(tipo_->ListIndex());
                muestra();
                // A new header whose chosen type is kImportado keeps focus on the combo; otherwise
                // the number takes it if shown, enabled and not locked.
                if (form_.context().nueva && form_.tipo() == kImportado)
                    tipo_->setFocus();
                else if (form_.muestraTipo() && numero_->isEnabled() && !numero_->isLocked())
                    numero_->setFocus();
            }));
    connect(numero_, &QLineEdit::textEdited, this,
            ui::guarded([this](const QString& text) { form_.escribeNumero(text); }));
    for (int i = 0; i < 4; ++i)
        connect(nombres_[static_cast<std::size_t>(i)], &QLineEdit::textEdited, this,
                ui::guarded([this, i](const QString& text) { form_.escribeNombre(i, text); }));
    numero_->setPasteRefused(ui::PasteGesture::ShiftInsert);
    numero_->setKeyPressFilter([this](char16_t key) -> char16_t {
        // Every key in the number is reported to form_ first, then filtered by teclaDocumento
        // according to whether the number takes letters.
        form_.teclaEnNumero();
        return teclaDocumento(key, form_.numeroAlfanumerico());
    });
    for (ui::TextBox* nombre : nombres_)
        nombre->setKeyPressFilter([](char16_t key) -> char16_t { return teclaNombre(key); });
    connect(cmdDetalle(0), &QPushButton::clicked, this, ui::guarded([this] {
                // An empty result means Nuevo refused, so enfoca shows why by focusing the failing
                // field.
                if (const auto d = form_.Nuevo())
                    abre(*d);
                else
                    enfoca();
            }));
    connect(cmdDetalle(1), &QPushButton::clicked, this, ui::guarded([this] {
                if (const auto d = form_.Modificar(grid_->currentRow()))
                    abre(*d);
                else
                    enfoca();
            }));
    connect(grid_, &ui::TableGrid::doubleClick, this, ui::guarded([this] {
                // The grid stays active on a sent header even though its buttons are disabled, so
                // double-click checks enviada itself; a refused Modificar here moves no focus.
                if (form_.context().enviada)
                    return;
                if (const auto d = form_.Modificar(grid_->currentRow()))
                    abre(*d);
            }));
    connect(cmdDetalle(2), &QPushButton::clicked, this, ui::guarded([this] {
                // Eliminar's outcome is not checked; enfoca redraws and, if form_ reports a
                // failure, focuses its field.
                form_.Eliminar(grid_->currentRow());
                enfoca();
            }));
    connect(cmdDetalle(3), &QPushButton::clicked, this, ui::guarded([this] {
                if (form_.Aceptar())
                    done(QDialog::Accepted);
                else
                    enfoca();
            }));
    connect(cmdDetalle(4), &QPushButton::clicked, this, ui::guarded([this] {
                // Salir also closes as Accepted when form_ allows it.
                if (form_.Salir())
                    done(QDialog::Accepted);
                else
                    enfoca();
            }));
    muestra();
}

void FrmRetCab::abre(const DetalleContexto& context) {
    // The same comprobantes flag that hides the voucher columns picks the detail form.
    if (form_.comprobantes()) {
        FrmRetDet detail(context, this);
        ui::shell().runModal(detail);
    } else {
        FrmOtrasdet detail(context, this);
        ui::shell().runModal(detail);
    }
    // The detail is reloaded after the modal form closes, whether it saved or not, so the grid and
    // count show what the detail form left.
    form_.CargoDetalle();
    muestra();
}

// After a refused button: the field its check names.
void FrmRetCab::enfoca() {
    muestra();
    if (const std::optional<CampoCab> fallo = form_.fallo()) {
        // Indexed by the CampoCab value, so this order must match that enumeration; the second
        // surname, nombres_[1], has no entry.
        QWidget* const campos[] = {tipo_, numero_, nombres_[0], nombres_[2], nombres_[3]};
        enfocaSiPuede(campos[static_cast<int>(*fallo)]);
    }
}

void FrmRetCab::muestra() {
    showing_ = true;
    tipo_->setListIndex(form_.indiceTipo());
    tipo_->setEnabled(form_.tipoEditable());
    tipoPropio_->setText(form_.tipoTexto().mid(7, 40).trimmed());
    numero_->setText(form_.numero());
    numero_->setEnabled(form_.numeroEditable());
    for (int i = 0; i < 4; ++i) {
        nombres_[static_cast<std::size_t>(i)]->setText(form_.nombre(i));
        nombres_[static_cast<std::size_t>(i)]->setEnabled(form_.nombresEditables());
    }
    nombresFrames_->setCurrentWidget(form_.muestraRazon() ? razon_ : personas_);
    grid_->refresh();
    // A voucher wider than the window widens it rather than hide its date or amount.
    ui::widenToColumns(*this, *grid_);
    // Selects the first row when rows exist and none is current, so Modificar and Eliminar get a
    // row.
    if (grid_->rowCount() > 0 && grid_->currentRow() < 0)
        grid_->setCurrentRow(0);
    count_->setText(form_.lblnumcom());
    showing_ = false;
}

} // namespace details::income
