/*
 * Builds the dialogs for income retention entries and connects each widget to a model object held
 * in form_. FrmRet lists the entries and opens, modally, either a header form (FrmRetCab) or an
 * other-entry form (FrmOtrasdet). FrmRetCab in turn opens FrmRetDet or FrmOtrasdet for each
 * voucher, and reloads its grid when that form closes. The forms share one cycle. muestra() copies
 * the model into the widgets. In the two detail forms, lee() copies the widgets back before a
 * button asks the model to check and save. enfoca() redraws and sends the focus to the field the
 * model names. Key filters and focus signals apply the entry rules to each keystroke, and most
 * handlers are wrapped in ui::guarded.
 */
#include "details/income/windows/windows.h"

#include "details/income/entry_rules.h"
#include "details/payments/amounts.h"
#include "details/payments/windows/amount_edit.h"
#include "details/payments/windows/detail_widgets.h"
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

namespace {

// A text box of these forms: Enter moves on.
ui::TextBox* texto(QWidget* parent, const char* name, int maxLength) {
    auto* box = ui::textBox(parent, QString::fromLatin1(name), maxLength);
    // Boxes whose key filters handle Enter themselves switch this off again after creation.
    box->setEnterMovesOn(true);
    return box;
}

// A masked field written by code: typing starts at its first position, as in a field just entered.
void escribeMascara(ui::MaskedEdit* box, const QString& text) {
    box->setText(text);
    box->setCursorPosition(0);
}

// Unlike texto, this sets no Enter behaviour; the date fields get Enter through a conEnter key
// filter.
ui::MaskedEdit* mascara(QWidget* parent, const char* name, const QString& mask) {
    auto* box = new ui::MaskedEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMask(mask);
    return box;
}

// The focus goes only to a field that can take it.
void enfocaSiPuede(QWidget* field) {
    // Null entries are skipped, so a focus table may hold nullptr for a field value that has no
    // widget, as FrmRetDet's does at index 0.
    if (field && field->isEnabled() && !field->isHidden())
        field->setFocus();
}

// A key filter that takes Enter itself: moves on when `enter` allows it, and drops the key.
ui::KeyPressFilter conEnter(std::function<bool()> enter, std::function<char16_t(char16_t)> luego) {
    // The callables are moved into the filter, which outlives this call. Enter is dropped (0)
    // whether or not the check passes, so a refused Enter leaves the focus in place without
    // reaching the box. Any other key goes through `luego`, and its return value is the key the
    // box receives.
    return [enter = std::move(enter), luego = std::move(luego)](char16_t key) -> char16_t {
        if (key == ui::kKeyEnter) {
            if (enter())
                ui::moveFocusOn();
            return 0;
        }
        return luego(key);
    };
}

} // namespace

// ---- frmRet ----

namespace {

// These are the object names the list window gives its grid, button row, count label and total
// label, plus its width and height. FrmRet's accessors return those widgets under the same names.
payments::ListLook aspectoRet() {
    payments::ListLook look;
    look.grid = QStringLiteral("Grid_Dividendos");
    look.buttons = QStringLiteral("CmdDividendos");
    look.count = QStringLiteral("LblCtd_Retenciones");
    look.total = QStringLiteral("LblTotal_Retencion");
    look.totalCaption = QStringLiteral("lbIng");
    look.width = 8880;
    look.height = 4425;
    return look;
}

} // namespace

// The list window calls the lambda when the user asks to open an entry; apertura() turns the list
// and the request into an Apertura, and abre() shows the form it names.
FrmRet::FrmRet(const ListaContexto& context, QWidget* parent)
    : ListWindow(
          descripcionRet(context), context,
          [this](payments::DetailContext pedido) { abre(apertura(list(), pedido)); }, parent, aspectoRet()) {
    // The box number goes bold and centred into row 1, column 0 of the totals layout.
    auto* numero = ui::borderedLabel(this, QStringLiteral("lblNum"));
    numero->setText(context.casilla);
    numero->setAlignment(Qt::AlignCenter);
    QFont bold = numero->font();
    bold.setBold(true);
    numero->setFont(bold);
    totalsLayout()->addWidget(numero, 1, 0);
    auto* leyenda =
        new QLabel(QStringLiteral("Considerar los importes de la Constancia de Retención Bancaria"), this);
    leyenda->setObjectName(QStringLiteral("Label1"));
    // The note is inserted at position 1 of the frame layout and shown only when muestraLeyendaItf
    // accepts the box.
    leyenda->setVisible(muestraLeyendaItf(context.casilla));
    frameLayout()->insertWidget(1, leyenda);
}

// An Apertura holding a header opens FrmRetCab; otherwise, one holding another entry opens
// FrmOtrasdet; with neither, nothing opens. Each form lives on the stack, and runModal blocks
// until it closes.
void FrmRet::abre(const Apertura& apertura) {
    if (apertura.cabecera) {
        FrmRetCab form(*apertura.cabecera, this);
        ui::shell().runModal(form);
    } else if (apertura.otra) {
        FrmOtrasdet form(*apertura.otra, this);
        ui::shell().runModal(form);
    }
}

// ---- frmRetCab ----

FrmRetCab::FrmRetCab(CabeceraContexto context, QWidget* parent)
    : DetailForm(QStringLiteral("frmRetCab"), parent), form_(std::move(context)) {
    presenta(form_.caption(), form_.helpTopic());
    // Sizes are given in twips and converted by ui::twips.
    resize(ui::twips(6975), ui::twips(5460));
    auto* frame1 = new QGroupBox(form_.frameCaption(), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    tipo_ = new ui::ComboBox(frame1);
    tipo_->setObjectName(QStringLiteral("CboTipo"));
    payments::llenaTiposDoc(*tipo_, form_.tipos());
    tipoPropio_ = new QLabel(frame1);
    tipoPropio_->setObjectName(QStringLiteral("txtDescDoc1"));
    // The length limit of the document number comes from the model.
    numero_ = texto(frame1, "txtrucdes", form_.largoNumero());
    razon_ = new QGroupBox(frame1);
    razon_->setObjectName(QStringLiteral("FraRazon"));
    personas_ = new QGroupBox(frame1);
    personas_->setObjectName(QStringLiteral("Franombres"));
    // Indexes 0 to 2 are the paternal surname, maternal surname and given names, 20 letters each,
    // in the personas_ frame. Index 3 is the business name, 40 letters, in razon_. muestra() shows
    // only one of the two frames.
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
    // muestraTipo() governs the document type row and also picks the number's label: a document
    // number when the type is shown, otherwise RUC. tipoPropio_ sits in an unlabelled row under
    // the combo.
    auto* ident = ui::fieldRows(
        frame1,
        {{QStringLiteral("Tipo de Documento :"), tipo_, form_.muestraTipo()},
         {QString(), tipoPropio_},
         {form_.muestraTipo() ? QStringLiteral("Número de documento") : QStringLiteral("RUC"), numero_}});
    // Both name frames take whole rows of the identification layout.
    ident->addRow(razon_);
    ident->addRow(personas_);

    auto* frame2 = new QGroupBox(form_.detailFrameCaption(), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    grid_ = new ui::TableGrid(frame2);
    grid_->setObjectName(QStringLiteral("gridRet"));
    grid_->setCaptions(
        {"Tipo de CDP", "Serie", "Número CDP", "Fecha de emisión", form_.amountCaption(), "Periodo"});
    // Columns 0 to 3 (voucher type, series, number, date) show only when the model keeps vouchers;
    // the amount and period columns always show.
    for (int c = 0; c < 4; ++c)
        grid_->setColumnHidden(c, !form_.comprobantes());
    // The grid reads its rows on demand from the model through these two callbacks, so new model
    // rows appear when muestra() calls refresh().
    grid_->setSource({[this] { return form_.detalle().rowCount(); },
                      [this](int row, int column) { return form_.celda(row, column); }});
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
    // Both button rows were given the same base name. Copied into buttons_, they become indexes 0
    // to 2 (Nuevo, Modificar, Eliminar) and 3 to 4 (Aceptar, Salir), and are then renamed
    // cmdDetalle(0) to cmdDetalle(4).
    std::copy(detalle.begin(), detalle.end(), buttons_.begin());
    std::copy(cierre.begin(), cierre.end(), buttons_.begin() + 3);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setObjectName(QStringLiteral("cmdDetalle(%1)").arg(i));
        // On a context already sent, every button but Salir (index 4) is disabled, so the form can
        // only be read and left.
        buttons_[i]->setEnabled(!form_.context().enviada || i == 4);
    }
    setExitButton(cmdDetalle(4));

    // showing_ is true while muestra() writes the combo, so a click fired by that write does not
    // reach the model again. After a user choice, a new entry of type kImportado keeps the focus
    // on the combo. Otherwise, when the type is shown and the number can be edited, the focus goes
    // to the number.
    connect(tipo_, &ui::ComboBox::click, this, ui::guarded([this] {
                if (showing_)
                    return;
                form_.eligeTipo(tipo_->ListIndex());
                muestra();
                if (form_.context().nueva && form_.tipo() == kImportado)
                    tipo_->setFocus();
                else if (form_.muestraTipo() && numero_->isEnabled() && !numero_->isLocked())
                    numero_->setFocus();
            }));
    // textEdited fires only for user edits, not for setText, so muestra() writing these boxes does
    // not feed the model its own values.
    connect(numero_, &QLineEdit::textEdited, this,
            ui::guarded([this](const QString& text) { form_.escribeNumero(text); }));
    // Each lambda captures its own index i, so the edit goes to the matching name in the model.
    for (int i = 0; i < 4; ++i)
        connect(nombres_[static_cast<std::size_t>(i)], &QLineEdit::textEdited, this,
                ui::guarded([this, i](const QString& text) { form_.escribeNombre(i, text); }));
    numero_->setPasteRefused(ui::PasteGesture::ShiftInsert);
    // Every key is reported to the model first. teclaDocumento then decides, from whether the
    // number is alphanumeric, which key reaches the box.
    numero_->setKeyPressFilter([this](char16_t key) -> char16_t {
        form_.teclaEnNumero();
        return teclaDocumento(key, form_.numeroAlfanumerico());
    });
    for (ui::TextBox* nombre : nombres_)
        nombre->setKeyPressFilter([](char16_t key) -> char16_t { return teclaNombre(key); });
    // Nuevo and Modificar return a detail context only when the model allows one to open.
    // Otherwise, enfoca() shows the model's state and focuses the field its check named.
    connect(cmdDetalle(0), &QPushButton::clicked, this, ui::guarded([this] {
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
    // A double click acts as Modificar but is ignored on a sent context, where the Modificar
    // button is disabled; a refusal here moves no focus.
    connect(grid_, &ui::TableGrid::doubleClick, this, ui::guarded([this] {
                if (form_.context().enviada)
                    return;
                if (const auto d = form_.Modificar(grid_->currentRow()))
                    abre(*d);
            }));
    // Eliminar acts on the grid's current row; enfoca() then redraws the grid and the count.
    connect(cmdDetalle(2), &QPushButton::clicked, this, ui::guarded([this] {
                form_.Eliminar(grid_->currentRow());
                enfoca();
            }));
    // Aceptar and Salir both close the form as Accepted when the model agrees; otherwise the form
    // stays open and the focus goes to the failing field.
    connect(cmdDetalle(3), &QPushButton::clicked, this, ui::guarded([this] {
                if (form_.Aceptar())
                    done(QDialog::Accepted);
                else
                    enfoca();
            }));
    connect(cmdDetalle(4), &QPushButton::clicked, this, ui::guarded([this] {
                if (form_.Salir())
                    done(QDialog::Accepted);
                else
                    enfoca();
            }));
    // The first draw fills the widgets from the model's initial state.
    muestra();
}

// The detail form is chosen by whether the model keeps vouchers. After it closes, CargoDetalle
// reloads the rows and muestra() redraws the grid and the count, so saves made in the detail show
// at once.
void FrmRetCab::abre(const DetalleContexto& context) {
    if (form_.comprobantes()) {
        FrmRetDet detail(context, this);
        ui::shell().runModal(detail);
    } else {
        FrmOtrasdet detail(context, this);
        ui::shell().runModal(detail);
    }
    form_.CargoDetalle();
    muestra();
}

// After a refused button: the field its check names.
void FrmRetCab::enfoca() {
    // The redraw comes first, so the field to focus already shows the model's values and enabled
    // state.
    muestra();
    if (const std::optional<CampoCab> fallo = form_.fallo()) {
        // The table follows CampoCab's order: type, number, paternal surname, given names,
        // business name. The maternal surname is never a focus target.
        QWidget* const campos[] = {tipo_, numero_, nombres_[0], nombres_[2], nombres_[3]};
        enfocaSiPuede(campos[static_cast<int>(*fallo)]);
    }
}

void FrmRetCab::muestra() {
    // showing_ stays true for the whole redraw; the type combo's click handler returns early while
    // it is set.
    showing_ = true;
    tipo_->setListIndex(form_.indiceTipo());
    tipo_->setEnabled(form_.tipoEditable());
    // The shown description is the type text from its eighth character on, at most 40 characters,
    // trimmed.
    tipoPropio_->setText(form_.tipoTexto().mid(7, 40).trimmed());
    numero_->setText(form_.numero());
    numero_->setEnabled(form_.numeroEditable());
    for (int i = 0; i < 4; ++i) {
        nombres_[static_cast<std::size_t>(i)]->setText(form_.nombre(i));
        nombres_[static_cast<std::size_t>(i)]->setEnabled(form_.nombresEditables());
    }
    // Exactly one of the two name frames is visible.
    razon_->setVisible(form_.muestraRazon());
    personas_->setVisible(!form_.muestraRazon());
    grid_->refresh();
    // When there are rows but no current one, the first row becomes current, so Modificar and
    // Eliminar have a row to act on.
    if (grid_->rowCount() > 0 && grid_->currentRow() < 0)
        grid_->setCurrentRow(0);
    count_->setText(form_.lblnumcom());
    showing_ = false;
}

// ---- frmRetDet ----

FrmRetDet::FrmRetDet(DetalleContexto context, QWidget* parent)
    : DetailForm(QStringLiteral("frmRetDet"), parent), form_(std::move(context)) {
    presenta(form_.caption(), 1065);
    resize(ui::twips(4860), ui::twips(4290));
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    // The period box is built by the payments helper from the context's period.
    periodo_ = payments::cajaPeriodo(frame, form_.context().periodo);
    tipo_ = new ui::ComboBox(frame);
    tipo_->setObjectName(QStringLiteral("CmbRetencion"));
    for (const app::ComboItem& item : form_.tipos())
        tipo_->AddItem(item.text, item.code);
    descripcion_ = new QLabel(frame);
    descripcion_->setObjectName(QStringLiteral("lbltip"));
    // While being typed, the series takes 4 characters, the number 8 and the amount 15; the date
    // uses a ##/##/#### mask.
    serie_ = texto(frame, "TxtSerOri", 4);
    numero_ = texto(frame, "txtNumOri", 8);
    fecha_ = mascara(frame, "mskFecEmiOri", QStringLiteral("##/##/####"));
    importe_ = texto(frame, "txtImporte", 15);
    importe_->setAlignment(Qt::AlignRight);
    // These fields take Enter in their own key rules.
    for (ui::TextBox* box : {serie_, numero_, static_cast<ui::TextBox*>(fecha_), importe_})
        box->setEnterMovesOn(false);
    serie_->setPasteRefused(ui::PasteGesture::ShiftInsert | ui::PasteGesture::Mouse);
    numero_->setPasteRefused(ui::PasteGesture::ShiftInsert);
    importe_->setPasteRefused(ui::PasteGesture::ShiftInsert);
    // The type combo and its description share one row; reparenting them to tipoRow lets the
    // horizontal layout place them.
    auto* tipoRow = new QWidget(frame);
    auto* tipoLayout = new QHBoxLayout(tipoRow);
    tipoLayout->setContentsMargins(0, 0, 0, 0);
    tipo_->setParent(tipoRow);
    descripcion_->setParent(tipoRow);
    tipoLayout->addWidget(tipo_);
    tipoLayout->addWidget(descripcion_);
    ui::fieldRows(frame, {{QStringLiteral("Período:"), periodo_},
                          {QStringLiteral("Tipo de CDP :"), tipoRow},
                          {QStringLiteral("Serie CDP:"), serie_},
                          {QStringLiteral("Nro. de CDP:"), numero_},
                          {QStringLiteral("Fecha de emisión:"), fecha_},
                          {QStringLiteral("Ingreso Atribuido:"), importe_}});
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    // buttons_ gets Aceptar at index 0 and Salir at index 1, as the handlers below use them.
    buttons_ = payments::botonesAceptarSalir(this, outer, QStringLiteral("cmddetalle"));

    // Every key typed in series, number, date or amount marks the voucher changed.
    const auto marca = [this](ui::KeyPressFilter filter) {
        // The flag is set before the inner filter runs, so even a key that the filter drops, such
        // as Enter, counts as a change.
        return [this, filter = std::move(filter)](char16_t key) -> char16_t {
            form_.cambiado = true;
            return filter(key);
        };
    };
    // Enter in the series, number and date goes through the matching enter* check, which takes the
    // form's caption for its message; the focus moves on only when the check passes. The date lets
    // every other key through unchanged.
    serie_->setKeyPressFilter(
        marca(conEnter([this] { return enterSerie(serie_->text(), form_.caption()); },
                       [this](char16_t key) { return teclaSerie(serie_->text(), key); })));
    numero_->setKeyPressFilter(
        marca(conEnter([this] { return enterNumero(numero_->text(), form_.caption()); },
                       [](char16_t key) { return teclaNumero(key); })));
    fecha_->setKeyPressFilter(marca(conEnter(
        [this] { return enterFechaEmision(fecha_->text(), form_.context().today(), form_.caption()); },
        [](char16_t key) { return key; })));
    // The amount box handles Enter itself. teclaImporte returns the key to insert and whether the
    // focus should move, and the type code changes what it accepts.
    importe_->setKeyPressFilter(marca([this](char16_t key) -> char16_t {
        const TeclaConMovida t = teclaImporte(importe_->text(), key, form_.codigoTipo());
        if (t.mueve)
            ui::moveFocusOn();
        return t.key;
    }));
    // lee() runs first because muestra() rewrites every box from form_.valores; without it, text
    // typed since the last read would be lost. The focus moves only for a new voucher: back to the
    // combo while the chosen type has no description, otherwise to the series.
    connect(tipo_, &ui::ComboBox::click, this, ui::guarded([this] {
                lee();
                form_.eligeTipo(tipo_->ListIndex());
                muestra();
                if (form_.context().modo != Modo::Nuevo)
                    return;
                if (form_.descripcionTipo().trimmed().isEmpty())
                    tipo_->setFocus();
                else if (serie_->isEnabled() && !serie_->isLocked())
                    serie_->setFocus();
            }));
    // Leaving the series or the number rewrites it in its stored form; the number's form depends
    // on the voucher type code.
    connect(serie_, &ui::TextBox::lostFocus, this,
            ui::guarded([this] { serie_->setText(serieAlSalir(serie_->text())); }));
    connect(numero_, &ui::TextBox::lostFocus, this,
            ui::guarded([this] { numero_->setText(numeroAlSalir(numero_->text(), form_.codigoTipo())); }));
    // Entering the amount sets the type's length limit and puts the text in its editing form.
    // Leaving raises the limit to 18 before writing the leaving form, since QLineEdit::setText
    // cuts text to the current maximum length.
    connect(importe_, &ui::TextBox::gotFocus, this, ui::guarded([this] {
                importe_->setMaxLength(largoImporte(form_.codigoTipo()));
                importe_->setText(importeAlEntrar(importe_->text()));
            }));
    importe_->setSelectOnEntry(true);
    connect(importe_, &ui::TextBox::lostFocus, this, ui::guarded([this] {
                importe_->setMaxLength(18);
                importe_->setText(importeAlSalir(importe_->text()));
            }));
    // Cerrar closes the form. Grabado means a voucher was saved and the form stays open for the
    // next one, with the focus on the period. Any other result focuses the failing field.
    connect(cmddetalle(0), &QPushButton::clicked, this, ui::guarded([this] {
                lee();
                const payments::Resultado r = form_.Aceptar();
                if (r == payments::Resultado::Cerrar)
                    done(QDialog::Accepted);
                else
                    enfoca(r == payments::Resultado::Grabado);
            }));
    // Salir also reads the boxes first, so the model judges what is on screen.
    connect(cmddetalle(1), &QPushButton::clicked, this, ui::guarded([this] {
                lee();
                if (form_.Salir())
                    done(QDialog::Accepted);
                else
                    enfoca(false);
            }));
    muestra();
}

// The series and number are normalised as they are on leaving the field, so a value still being
// typed when a button is pressed is stored in the same form.
void FrmRetDet::lee() {
    Comprobante& v = form_.valores;
    v.periodo = periodo_->text();
    v.serie = serieAlSalir(serie_->text());
    v.numero = numeroAlSalir(numero_->text(), form_.codigoTipo());
    v.fecha = fecha_->text();
    v.importe = importe_->text();
}

// After "&Aceptar" or "&Salir" left the form open: the period of the next voucher, or the field of
// the failing check.
void FrmRetDet::enfoca(bool grabado) {
    // After a save, the focus goes to the period for the next voucher. Otherwise the table maps
    // CampoDet in order; its first value has no widget and leaves the focus where it is.
    muestra();
    if (grabado) {
        enfocaSiPuede(periodo_);
    } else if (const std::optional<CampoDet> fallo = form_.fallo()) {
        QWidget* const campos[] = {nullptr, periodo_, tipo_, serie_, numero_, fecha_, importe_};
        enfocaSiPuede(campos[static_cast<int>(*fallo)]);
    }
}

void FrmRetDet::muestra() {
    const Comprobante& v = form_.valores;
    escribeMascara(periodo_, v.periodo);
    periodo_->setEnabled(form_.periodoEditable());
    {
        // The blocker keeps setListIndex from firing the click handler, which would read the boxes
        // and choose the type again in the middle of this redraw.
        const QSignalBlocker quiet(tipo_);
        tipo_->setListIndex(form_.tipoActual());
    }
    descripcion_->setText(form_.descripcionTipo());
    // The series, number and date need identidadEditable() and a type code other than 99; the
    // combo needs only identidadEditable().
    const bool identidad = form_.identidadEditable() && form_.codigoTipo() != 99;
    tipo_->setEnabled(form_.identidadEditable());
    serie_->setText(v.serie);
    numero_->setText(v.numero);
    escribeMascara(fecha_, v.fecha);
    for (QWidget* w :
         {static_cast<QWidget*>(serie_), static_cast<QWidget*>(numero_), static_cast<QWidget*>(fecha_)})
        w->setEnabled(identidad);
    // The limit is set before the text, since setText cuts text to it.
    importe_->setMaxLength(largoImporte(form_.codigoTipo()));
    importe_->setText(v.importe);
}

// ---- frmOtrasdet ----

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
    // The RUC box holds 15 characters for a period entry and 11 otherwise.
    ruc_ = texto(frame, "TxtNumRUC", form_.esPeriodo() ? 15 : 11);
    razon_ = texto(frame, "TxtRazon", 40);
    periodo_ = payments::cajaPeriodo(frame, form_.context().periodo);
    fecha_ = mascara(frame, "MskFec_donacion", QStringLiteral("##/##/####"));
    // The amount box of the detail forms: "0.00" when entered blank, Enter only on a value.
    monto_ = payments::cajaMonto(frame, QStringLiteral("TxtMtoRetenido"),
                                 {.blankBecomesZero = true, .enterNeedsValue = true, .fixNonNumeric = true});
    // The bank movement box is for display only: the amount's change handler writes it.
    itf_ = texto(frame, "txtTotItf", 30);
    itf_->setEnabled(false);
    // The model supplies the labels: etiquetas[0] for the RUC row, [1] for the name row and [2]
    // for the amount row.
    const auto& labels = form_.valores.etiquetas;
    // The identification stands in a frame of its own inside the entry's; the rows take their
    // fields into their frame.
    auto* identificacion = new QGroupBox(form_.identificationCaption(), frame);
    identificacion->setObjectName(QStringLiteral("Frame2"));
    ui::fieldRows(identificacion, {{QStringLiteral("Tipo de Documento"), tipo, form_.muestraTipo()},
                                   {labels[0], ruc_},
                                   {labels[1], razon_}});
    auto* entrada = new QWidget(frame);
    // The period, donation date and bank movement rows appear only when the model's matching flag
    // holds; the movement caption ends with the context's period.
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
    buttons_ = payments::botonesAceptarSalir(this, outer, QStringLiteral("CmdITF"));

    for (ui::TextBox* box : {ruc_, razon_})
        box->setPasteRefused(ui::PasteGesture::ShiftInsert | ui::PasteGesture::Mouse);
    // The RUC takes its keys through the shared number filter.
    ruc_->setKeyPressFilter(
        [](char16_t key) -> char16_t { return validation::cValidacion().FiltraTeclaNumero(key); });
    razon_->setEnterMovesOn(false);
    // The name box handles Enter itself: teclaRazon, given the text and the limit, returns the key
    // and whether the focus moves on.
    razon_->setKeyPressFilter([this](char16_t key) -> char16_t {
        const TeclaConMovida t = teclaRazon(razon_->text(), razon_->maxLength(), key);
        if (t.mueve)
            ui::moveFocusOn();
        return t.key;
    });
    // Enter on the donation date moves on only when Valida_FechadeDonacion accepts the date
    // against today's date.
    fecha_->setKeyPressFilter(
        conEnter([this] { return Valida_FechadeDonacion(fecha_->text(), 0, form_.context().today()); },
                 [](char16_t key) { return key; }));
    // The change handler is connected only when the movement row is shown; each change of the
    // amount recomputes the movement text.
    if (form_.movimientoVisible())
        connect(monto_, &ui::TextBox::change, this,
                ui::guarded([this] { itf_->setText(movimientoBancario(monto_->text())); }));
    connect(CmdITF(0), &QPushButton::clicked, this, ui::guarded([this] {
                lee();
                const payments::Resultado r = form_.Aceptar();
                if (r == payments::Resultado::Cerrar)
                    done(QDialog::Accepted);
                else
                    enfoca(r == payments::Resultado::Grabado);
            }));
    // Salir closes at once, with no read of the boxes and no call to the model, unlike Salir in
    // FrmRetDet.
    connect(CmdITF(1), &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    muestra();
}

// Runs before Aceptar, so the model checks what is on screen.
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
void FrmOtrasdet::enfoca(bool grabado) {
    // After a save, the focus goes to the period for a period entry, and otherwise to the RUC of
    // the next entry.
    muestra();
    if (grabado) {
        enfocaSiPuede(form_.esPeriodo() ? static_cast<QWidget*>(periodo_) : ruc_);
    } else if (const std::optional<CampoOtras> fallo = form_.fallo()) {
        // The table follows CampoOtras order: RUC, name, period, date, amount.
        QWidget* const campos[] = {ruc_, razon_, periodo_, fecha_, monto_};
        enfocaSiPuede(campos[static_cast<int>(*fallo)]);
    }
}

// The name follows the RUC's editable flag. This method leaves the enabled state of the amount and
// movement boxes unchanged.
void FrmOtrasdet::muestra() {
    const OtraEntrada& v = form_.valores;
    ruc_->setText(v.ruc);
    ruc_->setEnabled(form_.rucEditable());
    razon_->setText(v.razon);
    razon_->setEnabled(form_.rucEditable());
    escribeMascara(periodo_, v.periodo);
    periodo_->setEnabled(form_.periodoEditable());
    escribeMascara(fecha_, v.fecha);
    monto_->setText(v.monto);
}

// Runs the list window modally and returns the value runModal gives when it closes.
int abreFrmRet(const ListaContexto& context) {
    FrmRet form(context);
    return ui::shell().runModal(form);
}

} // namespace details::income
