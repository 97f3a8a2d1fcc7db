/*
 * Builds the three detail dialogs of the income grids as views over their models. Each widget edit
 * goes to a model setter, and pull() copies the whole model back into the widgets. While pull
 * writes, the window's syncing_ flag is set, and the change and click handlers return early, so
 * those writes do not feed back into the model. Aceptar asks the model for the first invalid field
 * and focuses the matching widget, or else saves and hands the result to trasAceptar. Salir asks
 * the model whether to close. Key filters limit what each box accepts.
 */
#include "details/income/grids/windows/grid_dialogs.h"

#include "details/common/amounts.h"
#include "details/common/windows/detail_widgets.h"
#include "platform/ui/application.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/focus_move.h"
#include "platform/ui/locked_field.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/text_box.h"
#include "platform/ui/twips.h"
#include "platform/validation/validacion.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace details::income::grids {

namespace {

using details::botonesAceptarSalir;
using details::filtroConMayusculas;
using details::ponTexto;

// Key filter letting only digits through, by the shared validator.
char16_t soloDigitos(char16_t key) {
    return validation::cValidacion().FiltraTeclaNumero(key, false, 0, 0);
}

char16_t alfanumerico(char16_t key) {
    return validation::cValidacion().FiltraTeclaAlfanumerico(key, false, 0);
}

// Every box starts with a length limit and with all paste gestures refused, so text reaches it
// only through typing and its key filter.
ui::TextBox* caja(QWidget* parent, const QString& name, int maxLength) {
    auto* box = new ui::TextBox(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    box->setPasteRefused(ui::kAllPasteGestures);
    return box;
}

// Calls setListIndex only when the index actually differs, so an unchanged choice is left
// untouched.
void eligeIndice(ui::ComboBox* combo, int index) {
    if (combo->ListIndex() != index)
        combo->setListIndex(index);
}

// Typing into a box goes to the model's setter; the window then shows the model again.
template <class Detalle>
void sigue(QDialog* window, ui::TextBox* box, Detalle& detalle, void (Detalle::*set)(const QString&),
           const bool& syncing, const std::function<void()>& pull) {
    // The model and the syncing flag are captured by reference, so both must outlive the
    // connection. They are members of the window the connection is bound to, and pull is copied.
    // After each setter, pull writes the model's form of every field back under syncing.
    QObject::connect(box, &ui::TextBox::change, window, ui::guarded([box, &detalle, set, &syncing, pull] {
                         // pull's own writes raise change too; ignoring them stops the model from
                         // being set from its own echo.
                         if (syncing)
                             return;
                         (detalle.*set)(box->text());
                         pull();
                     }));
}

} // namespace

// ---- FrmRetenciones ----------------------------------------------------------------------------

FrmRetenciones::FrmRetenciones(GridContext context, QWidget* parent)
    : DetailForm(QStringLiteral("FrmRetenciones"), parent), detalle_(std::move(context)) {
    presenta(kCaptionRetenciones, 1045);

    auto* frame = new QGroupBox(kMarcoDividendos, this);
    // RUC: at most 11 characters, digits only.
    ruc_ = caja(frame, QStringLiteral("TxtNumRUC"), 11);
    ruc_->setKeyPressFilter(filtroConMayusculas(soloDigitos));
    entidad_ = caja(frame, QStringLiteral("TxtEntidad"), 40);
    entidad_->setKeyPressFilter(filtroConMayusculas(
        [](char16_t key) -> char16_t { return validation::cValidacion().FiltraTeclaTexto(key, true); }));
    fecha_ = new ui::MaskedEdit(frame);
    fecha_->setObjectName(QStringLiteral("MskFec_Retencion"));
    fecha_->setMask(QString::fromLatin1(ui::MaskedEdit::kDateMask));
    // Amount boxes start at 15 characters; the focus handlers below switch them to 12 on entry and
    // 15 on exit.
    distribuido_ = caja(frame, QStringLiteral("TxtMontoDistribuido"), 15);
    distribuido_->setAlignment(Qt::AlignRight);
    distribuido_->setKeyPressFilter(filtroConMayusculas(soloDigitos));
    // The 18 here applies only until the first focus change, after which the same 12/15 switching
    // as the distributed box takes over.
    retenido_ = caja(frame, QStringLiteral("TxtMontoRetenido"), 18);
    retenido_->setAlignment(Qt::AlignRight);
    retenido_->setKeyPressFilter(filtroConMayusculas(soloDigitos));
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("RUC :"), ruc_);
    form->addRow(QStringLiteral("Razón Social"), entidad_);
    form->addRow(QStringLiteral("Fecha de Pago del Dividendo  "), fecha_);
    form->addRow(QStringLiteral("Dividendo Percibido:"), distribuido_);
    form->addRow(QStringLiteral("Retención :"), retenido_);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    // Button 0 is Aceptar and button 1 is Salir, as the connections below use them.
    buttons_ = botonesAceptarSalir(this, outer, QStringLiteral("CmdRetenciones"));

    // grids::sigue copies this function into each connection, so a local is enough here.
    const std::function<void()> muestra = [this] { pull(); };
    auto sigue = [this, &muestra](ui::TextBox* box, void (RetencionesDetalle::*set)(const QString&)) {
        grids::sigue(this, box, detalle_, set, syncing_, muestra);
    };
    sigue(ruc_, &RetencionesDetalle::setRuc);
    sigue(entidad_, &RetencionesDetalle::setEntidad);
    sigue(fecha_, &RetencionesDetalle::setFecha);
    sigue(distribuido_, &RetencionesDetalle::setDistribuido);
    sigue(retenido_, &RetencionesDetalle::setRetenido);
    // Enter in the date box checks the date against the session's today and moves focus on only
    // when it passes. The Enter key itself is always swallowed by returning 0, and other keys pass
    // unchanged.
    fecha_->setKeyPressFilter([this](char16_t key) -> char16_t {
        if (key == ui::kKeyEnter) {
            if (Valida_FechadeRetencion(fecha_->text(), 0, detalle_.contexto().today()))
                ui::moveFocusOn();
            return 0;
        }
        return key;
    });
    // Runs the model's entry or exit step, then sets the length limit, then pulls. The limit is
    // set before pull, so the reformatted text is written under the new limit.
    auto formato = [this](ui::TextBox* box, void (RetencionesDetalle::*paso)(), int maxLength) {
        return ui::guarded([this, box, paso, maxLength] {
            (detalle_.*paso)();
            box->setMaxLength(maxLength);
            pull();
        });
    };
    // Focusing an amount selects it all, so typing replaces the whole value.
    for (ui::TextBox* box : {distribuido_, retenido_})
        box->setSelectOnEntry(true);
    connect(distribuido_, &ui::TextBox::gotFocus, this,
            formato(distribuido_, &RetencionesDetalle::entraDistribuido, 12));
    connect(distribuido_, &ui::TextBox::lostFocus, this,
            formato(distribuido_, &RetencionesDetalle::saleDistribuido, 15));
    connect(retenido_, &ui::TextBox::gotFocus, this,
            formato(retenido_, &RetencionesDetalle::entraRetenido, 12));
    connect(retenido_, &ui::TextBox::lostFocus, this,
            formato(retenido_, &RetencionesDetalle::saleRetenido, 15));
    connect(CmdRetenciones(0), &QPushButton::clicked, this, ui::guarded([this] { Aceptar(); }));
    connect(CmdRetenciones(1), &QPushButton::clicked, this, ui::guarded([this] { Salir(); }));

    // Fills the widgets from the model before locking, so locked fields still show their values.
    pull();
    // When the model reports the key locked, the RUC and payment date cannot be edited. Those are
    // the values by which the dividend row is found for deletion.
    if (detalle_.claveBloqueada()) {
        ui::lockField(*ruc_);
        ui::lockField(*fecha_);
    }
}

void FrmRetenciones::pull() {
    // Raised for the whole refill so that the change signals from ponTexto are ignored by the
    // handlers.
    syncing_ = true;
    ponTexto(ruc_, detalle_.ruc());
    ponTexto(entidad_, detalle_.entidad());
    ponTexto(fecha_, detalle_.fecha());
    ponTexto(distribuido_, detalle_.distribuido());
    ponTexto(retenido_, detalle_.retenido());
    syncing_ = false;
}

void FrmRetenciones::Aceptar() {
    // Valida_Datos gives the index of the first bad field or nothing. The index maps to this
    // order: 0 RUC, 1 company name, 2 date, 3 distributed, 4 retained. An index outside 0 to 4
    // makes at() throw.
    if (const auto campo = detalle_.Valida_Datos()) {
        const std::array<QWidget*, 5> widgets = {ruc_, entidad_, fecha_, distribuido_, retenido_};
        enfocaSiPuede(widgets.at(static_cast<std::size_t>(*campo)));
        return;
    }
    // pull runs after the save so the widgets show whatever the model holds afterwards, such as a
    // cleared new entry. The RUC box is the widget handed to trasAceptar.
    const Resultado r = detalle_.Aceptar();
    pull();
    trasAceptar(*this, r, ruc_);
}

void FrmRetenciones::Salir() {
    // Quedar keeps the dialog open and re-shows the model. The accept run from the closing
    // question may have changed the model.
    if (detalle_.Salir() == Salida::Cerrar)
        done(QDialog::Rejected);
    else
        pull();
}

// ---- FrmFide7716 -------------------------------------------------------------------------------

FrmFide7716::FrmFide7716(GridContext context, QWidget* parent)
    : DetailForm(QStringLiteral("FrmFide7716"), parent), detalle_(std::move(context)) {
    using L = Fide7716Detalle::Lista;
    presenta(kCaptionFideicomisos, 1053);

    auto* frame = new QGroupBox(QStringLiteral("Detalle de la Inversión en  Fideicomisos"), this);
    auto* layout = new QVBoxLayout(frame);
    // Parallel tables indexed by the Lista value 0 to 3: Fiduciario, Fideicomitente, Patrimonio,
    // Fideicomiso. The casts below assume that enum order, which the accessors and Aceptar's field
    // table also follow.
    static const char* const kCombos[] = {"cboFiduciario", "CboFideicomitente", "CboPatrimonio",
                                          "cboFideicomiso"};
    static const char* const kMarcos[] = {"Fiduciario", "Fideicomitente", "Tipo de Patrimonio",
                                          "Tipo de Fideicomiso"};
    // Drop-down widths, measured in average characters of the combo's font.
    static const int kAncho[] = {40, 40, 85, 70};
    for (int i = 0; i < 4; ++i) {
        const L lista = static_cast<L>(i);
        auto* marco = new QGroupBox(QString::fromUtf8(kMarcos[i]), frame);
        auto* form = new QFormLayout(marco);
        auto* combo = new ui::ComboBox(marco);
        combo->setObjectName(QString::fromLatin1(kCombos[i]));
        // The first two lists hold document types and are filled by llenaTiposDoc; the other two
        // are plain code lists filled item by item.
        if (i < 2) {
            details::llenaTiposDoc(*combo, detalle_.items(lista));
        } else {
            for (const app::ComboItem& item : detalle_.items(lista))
                combo->AddItem(item.text, item.code);
        }
        combo->setDroppedWidth(ui::droppedWidthFor(ui::averageCharWidth(combo->font()), kAncho[i]));
        combos_.at(static_cast<std::size_t>(i)) = combo;
        auto* nombre = new QLabel(marco);
        nombres_.at(static_cast<std::size_t>(i)) = nombre;
        if (i < 2) {
            // Document numbers start at 8 characters; pull then sets the limit from the chosen
            // type.
            auto* numero =
                caja(marco, i == 0 ? QStringLiteral("TxtNumDoc") : QStringLiteral("TxtNumDoc1"), 8);
            numero->setAlignment(Qt::AlignRight);
            // The filter is decided per key from the current type, so changing the type changes
            // what is accepted without rebinding. A type whose number is all digits gets digits
            // only; any other type gets alphanumerics.
            numero->setKeyPressFilter(filtroConMayusculas([this, lista](char16_t key) {
                return detalle_.numeroSoloDigitos(lista) ? soloDigitos(key) : alfanumerico(key);
            }));
            (i == 0 ? numFiduciario_ : numFideicomitente_) = numero;
            form->addRow(QStringLiteral("Tipo Documento :"), combo);
            form->addRow(QString(), nombre);
            form->addRow(QStringLiteral("Número de Documento :"), numero);
        } else {
            // The description boxes are named txtDesOtros(0) and txtDesOtros(1). Each holds at
            // most 40 characters, and pull enables it only when the model allows a description for
            // its list.
            auto* des = caja(marco, QStringLiteral("txtDesOtros(%1)").arg(i - 2), 40);
            des->setKeyPressFilter(filtroConMayusculas([](char16_t key) -> char16_t {
                return validation::cValidacion().FiltraTeclaTexto(key, true);
            }));
            desOtros_.at(static_cast<std::size_t>(i - 2)) = des;
            form->addRow(QStringLiteral("Código :"), combo);
            form->addRow(QString(), nombre);
            form->addRow(QStringLiteral("Descripción :"), des);
        }
        layout->addWidget(marco);
        // A choice goes to the model, and pull then updates the name label, the number limit and
        // the enabled descriptions. Only in Nuevo mode does a document-type choice move focus to
        // its number box.
        connect(combo, &ui::ComboBox::click, this, ui::guarded([this, lista, combo] {
                    if (syncing_)
                        return;
                    detalle_.elige(lista, combo->ListIndex());
                    pull();
                    if (lista == L::Fiduciario || lista == L::Fideicomitente) {
                        if (detalle_.modo() == Modo::Nuevo)
                            enfocaSiPuede(lista == L::Fiduciario ? numFiduciario_ : numFideicomitente_);
                    }
                }));
    }
    // The balance frame takes its caption from the model.
    auto* marcoSaldo = new QGroupBox(detalle_.tituloSaldo(), frame);
    marcoSaldo->setObjectName(QStringLiteral("Frame3"));
    saldo_ = caja(marcoSaldo, QStringLiteral("TxtMtoSaldo"), 12);
    saldo_->setAlignment(Qt::AlignRight);
    const details::AmountBoxRules reglas{true, true, true};
    // Enter advances only when enterAvanza accepts the current text and is always swallowed. Other
    // keys are filtered by teclaMonto against the current text.
    saldo_->setKeyPressFilter([this, reglas](char16_t key) -> char16_t {
        if (key == ui::kKeyEnter) {
            if (details::enterAvanza(saldo_->text(), reglas))
                ui::moveFocusOn();
            return 0;
        }
        return details::teclaMonto(saldo_->text(), key);
    });
    (new QVBoxLayout(marcoSaldo))->addWidget(saldo_);
    layout->addWidget(marcoSaldo);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    buttons_ = botonesAceptarSalir(this, outer, QStringLiteral("CmdFideicomiso"));

    const std::function<void()> muestra = [this] { pull(); };
    auto sigue = [this, &muestra](ui::TextBox* box, void (Fide7716Detalle::*set)(const QString&)) {
        grids::sigue(this, box, detalle_, set, syncing_, muestra);
    };
    sigue(numFiduciario_, &Fide7716Detalle::setNumFiduciario);
    sigue(numFideicomitente_, &Fide7716Detalle::setNumFideicomitente);
    sigue(desOtros_[0], &Fide7716Detalle::setDesPatrimonio);
    sigue(desOtros_[1], &Fide7716Detalle::setDesFideicomiso);
    sigue(saldo_, &Fide7716Detalle::setSaldo);
    // The balance switches to 13 characters on entry and 16 on exit, with the same step, limit,
    // pull order as the dividend amounts.
    connect(saldo_, &ui::TextBox::gotFocus, this, ui::guarded([this] {
                detalle_.entraSaldo();
                saldo_->setMaxLength(13);
                pull();
            }));
    saldo_->setSelectOnEntry(true);
    connect(saldo_, &ui::TextBox::lostFocus, this, ui::guarded([this] {
                detalle_.saleSaldo();
                saldo_->setMaxLength(16);
                pull();
            }));
    connect(CmdFideicomiso(0), &QPushButton::clicked, this, ui::guarded([this] { Aceptar(); }));
    connect(CmdFideicomiso(1), &QPushButton::clicked, this, ui::guarded([this] { Salir(); }));

    pull();
    if (detalle_.claveBloqueada()) {
        // With the key locked, all four combos and both document numbers become read-only; the
        // descriptions and the balance stay editable.
        for (QWidget* w : {static_cast<QWidget*>(combos_[0]), static_cast<QWidget*>(combos_[1]),
                           static_cast<QWidget*>(combos_[2]), static_cast<QWidget*>(combos_[3]),
                           static_cast<QWidget*>(numFiduciario_), static_cast<QWidget*>(numFideicomitente_)})
            ui::lockField(*w);
    }
}

void FrmFide7716::pull() {
    using L = Fide7716Detalle::Lista;
    syncing_ = true;
    for (int i = 0; i < 4; ++i) {
        const L lista = static_cast<L>(i);
        // An index of -1 from the model is passed on as is.
        eligeIndice(combo(lista), detalle_.elegido(lista));
        nombres_.at(static_cast<std::size_t>(i))
            ->setText(i < 2 ? detalle_.nombreDoc(lista) : detalle_.etiqueta(lista));
    }
    for (int i = 0; i < 2; ++i) {
        const L lista = static_cast<L>(i);
        ui::TextBox* numero = i == 0 ? numFiduciario_ : numFideicomitente_;
        // With no type chosen (index below 0), the limit is 8. Otherwise the model's length is
        // used, floored at 1, so a length of 0 gives 1. The limit is set before ponTexto so the
        // text is written under it.
        numero->setMaxLength(detalle_.elegido(lista) < 0 ? 8 : std::max(detalle_.longitudNumero(lista), 1));
        const L tipo = static_cast<L>(i + 2);
        // Description box i follows list i+2: box 0 follows Patrimonio and box 1 follows
        // Fideicomiso.
        desOtros_.at(static_cast<std::size_t>(i))->setEnabled(detalle_.descripcionHabilitada(tipo));
    }
    ponTexto(numFiduciario_, detalle_.numFiduciario());
    ponTexto(numFideicomitente_, detalle_.numFideicomitente());
    ponTexto(desOtros_[0], detalle_.desPatrimonio());
    ponTexto(desOtros_[1], detalle_.desFideicomiso());
    ponTexto(saldo_, detalle_.saldo());
    syncing_ = false;
}

void FrmFide7716::Aceptar() {
    using L = Fide7716Detalle::Lista;
    if (const auto campo = detalle_.Valida_Datos()) {
        // Ten slots for the model's field indexes 0 to 9. Index 9 has no widget and is passed to
        // enfocaSiPuede as null.
        const std::array<QWidget*, 10> widgets = {combo(L::Fiduciario),
                                                  numFiduciario_,
                                                  combo(L::Fideicomitente),
                                                  numFideicomitente_,
                                                  combo(L::Patrimonio),
                                                  combo(L::Fideicomiso),
                                                  desOtros_[0],
                                                  desOtros_[1],
                                                  saldo_,
                                                  nullptr};
        enfocaSiPuede(widgets.at(static_cast<std::size_t>(*campo)));
        return;
    }
    const Resultado r = detalle_.Aceptar();
    pull();
    // The widget handed to trasAceptar is the Fiduciario combo when the row was saved, and the
    // Fideicomiso combo for any other outcome.
    trasAceptar(*this, r, r == Resultado::Grabado ? combo(L::Fiduciario) : combo(L::Fideicomiso));
}

void FrmFide7716::Salir() {
    if (detalle_.Salir() == Salida::Cerrar)
        done(QDialog::Rejected);
    else
        pull();
}

// ---- frmCondominio -----------------------------------------------------------------------------

frmCondominio::frmCondominio(GridContext context, QWidget* parent)
    : DetailForm(QStringLiteral("frmCondominio"), parent), entrada_(std::move(context)) {
    presenta(kCaptionCondominio, 1007);
    // The window size is given in twips and converted by ui::twips.
    resize(ui::twips(4410), ui::twips(2460));

    tipo_ = new ui::ComboBox(this);
    tipo_->setObjectName(QStringLiteral("CboTipo"));
    details::llenaTiposDoc(*tipo_, entrada_.tipos());
    tipo_->setDroppedWidth(ui::droppedWidthFor(ui::averageCharWidth(tipo_->font()), 40));
    descripcion_ = new QLabel(this);
    descripcion_->setObjectName(QStringLiteral("txtDescDoc1"));
    // The number box starts at 15 characters; pull then sets the limit and enabled state from the
    // chosen type.
    numero_ = caja(this, QStringLiteral("TxtNumRUC"), 15);
    // The key is uppercased first. Enter, or any key but backspace once the box is full, moves
    // focus on and is dropped; with a limit of 8 and 8 characters typed, a ninth key only moves
    // focus. Otherwise the type decides between alphanumerics and digits only.
    numero_->setKeyPressFilter([this](char16_t key) -> char16_t {
        const validation::cValidacion util;
        key = util.FiltraTeclaMayuscula(key);
        if (key == ui::kKeyEnter ||
            (numero_->text().size() >= numero_->maxLength() && key != validation::kBackspace)) {
            ui::moveFocusOn();
            return 0;
        }
        return entrada_.numeroAlfanumerico() ? alfanumerico(key) : soloDigitos(key);
    });
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tipo de Documento"), tipo_);
    form->addRow(QString(), descripcion_);
    form->addRow(QStringLiteral("Número de Documento"), numero_);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(form);
    buttons_ = botonesAceptarSalir(this, outer, QStringLiteral("cmddetalle"));

    // A new type goes to the model, and pull then applies its description, number limit and
    // enabled state before focus moves to the number.
    connect(tipo_, &ui::ComboBox::click, this, ui::guarded([this] {
                if (syncing_)
                    return;
                entrada_.eligeTipo(tipo_->ListIndex());
                pull();
                enfocaSiPuede(numero_);
            }));
    // Unlike the other two dialogs, typing here is not followed by pull, so the box is not
    // rewritten while the user types.
    connect(numero_, &ui::TextBox::change, this, ui::guarded([this] {
                if (!syncing_)
                    entrada_.setNumero(numero_->text());
            }));
    connect(cmddetalle(0), &QPushButton::clicked, this, ui::guarded([this] { Aceptar(); }));
    connect(cmddetalle(1), &QPushButton::clicked, this, ui::guarded([this] { Salir(); }));
    pull();
}

void frmCondominio::pull() {
    syncing_ = true;
    eligeIndice(tipo_, entrada_.tipo());
    descripcion_->setText(entrada_.descripcion());
    numero_->setMaxLength(std::max(entrada_.longitudNumero(), 1));
    numero_->setEnabled(entrada_.numeroHabilitado());
    ponTexto(numero_, entrada_.numero());
    syncing_ = false;
}

// There is no separate validation step in this dialog; the model's Aceptar alone gives the
// outcome. The focus target is the type combo after a save and the number box otherwise.
void frmCondominio::Aceptar() {
    const Resultado r = entrada_.Aceptar();
    pull();
    trasAceptar(*this, r, r == Resultado::Grabado ? static_cast<QWidget*>(tipo_) : numero_);
}

void frmCondominio::Salir() {
    // Quedar keeps the dialog open and re-shows the model after the closing question.
    if (entrada_.Salir() == Salida::Cerrar)
        done(QDialog::Rejected);
    else
        pull();
}

} // namespace details::income::grids
