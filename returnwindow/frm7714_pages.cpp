/*
 * Builds the pages of the return form window. Each builder takes a page from pages_, appends
 * option frames, group boxes and row grids to its layout in the order the page shows them, and
 * hands each grid to placeBoxes for that section's boxes. Every widget the engine must reach is
 * stored in controls_ under its Control key, and captioned fields also go in fieldLabels_. Edits
 * go to engine_ through slots wrapped in ui::guarded, and most of them pass nothing on while
 * mirroring_ is set.
 */
#include "app/combo_items.h"
#include "platform/controls/forma_de_pago_view.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/focus_move.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/text_box.h"
#include "platform/validation/validacion.h"
#include "returnform/box_entry.h"
#include "returnwindow/form_layout.h"
#include "returnwindow/frm7714.h"
#include "returnwindow/frm7714_support.h"
#include "schema/param_codes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// The pages of the return form, each from its section of the box catalogue and its controls.
namespace returnform::window {

using detail::addFrame;
using detail::captionLabel;
using detail::rowGrid;
using detail::Widths;

namespace {

// The banks a cheque may be drawn on.
std::vector<controls::BancoItem> bancosDePago(db::Database& base) {
    std::vector<controls::BancoItem> bancos;
    for (const app::ComboItem& item :
         app::ItemsComboParamDesc(base, schema::param::kBancos, QStringLiteral("*"), 36, 1, false)) {
        const QString code = item.code.trimmed();
        // Code "00" is skipped. Each other bank shows as its trimmed code, " - ", then the item
        // text from character 17 on, trimmed.
        if (code != u"00")
            bancos.push_back({code, code + QStringLiteral(" - ") + item.text.mid(17).trimmed()});
    }
    return bancos;
}

// Where the identification fields sit: a label and the field, one row each.
struct FieldPlace {
    Control control;
    const char* name;
    const char* label; // UTF-8; "" for none
};
// The loop below lays these out in this order under the declarant's rows. Any entry other than
// TxtMail gets the phone rules.
constexpr std::array kIdentFields{
    FieldPlace{Control::TxtTelefono, "TxtTelefono", "Teléfono"},
    FieldPlace{Control::TxtMail, "TxtMail", "Correo electrónico"},
};

} // namespace

// The cast presumes the page was given a QVBoxLayout. The Deuda pages, whose layouts are cast to
// QGridLayout further down, must not come through here.
QVBoxLayout& Frm7714::pageLayout(Page page) const {
    return *static_cast<QVBoxLayout*>(pages_.at(page)->layout());
}

// The rows of a section under the page's other content.
void Frm7714::addRows(Page page, Section section) {
    QGridLayout* grid = rowGrid();
    // The grid goes into the page before its boxes are placed, so the rows follow whatever the
    // page already holds. The order of these calls is the order on screen.
    pageLayout(page).addLayout(grid);
    placeBoxes(page, section, *grid);
}

// A frame holding the rows of a section.
QGroupBox* Frm7714::addBoxFrame(const QString& caption, Page page, Section section, const char* name) {
    // addFrame has already appended the frame to the page. The grid becomes the frame's layout
    // before placeBoxes fills it, and the conyuge code below relies on that.
    QGroupBox* frame = addFrame(caption, *pages_.at(page), pageLayout(page), name);
    auto* grid = rowGrid();
    frame->setLayout(grid);
    placeBoxes(page, section, *grid);
    return frame;
}

void Frm7714::buildIdentification(QVBoxLayout& page) {
    QWidget& host = *pages_[Page::Identificacion];
    auto* grid = rowGrid();
    page.addLayout(grid);
    const Widths widths(*this);

    // The declarant: a combo for a new return, the number of an existing one, in one place.
    auto* ruc = new QLabel(QStringLiteral("RUC del declarante"), &host);
    grid->addWidget(ruc, 0, 0);
    auto* combo = new ui::ComboBox(&host);
    combo->setObjectName(QStringLiteral("CmbRuc"));
    combo->setMinimumContentsLength(40);
    // The list index of the choice goes to the engine, which decides what the declarant becomes.
    connect(combo, &ui::ComboBox::click, this, ui::guarded([this, combo] {
                if (!mirroring_)
                    engine_.chooseItem(Control::CmbRuc, combo->ListIndex());
            }));
    auto* numero = new ui::TextBox(&host);
    numero->setObjectName(QStringLiteral("TxtNumRuc"));
    numero->setFixedWidth(widths.chars(12));
    connect(numero, &ui::TextBox::change, this, ui::guarded([this, numero] {
                if (!mirroring_)
                    engine_.controls().setText(Control::TxtNumRuc, numero->text());
            }));
    auto* declarante = new QHBoxLayout;
    declarante->addWidget(combo);
    declarante->addWidget(numero);
    declarante->addStretch(1);
    // The combo and the number share row 0, spanning columns 1 and 2. The stretch keeps both at
    // the left.
    grid->addLayout(declarante, 0, 1, 1, 2);
    controls_[Control::CmbRuc] = combo;
    controls_[Control::TxtNumRuc] = numero;

    // The section's rows start under row 0. The identification fields come after them, since each
    // takes grid->rowCount() as its row.
    placeBoxes(Page::Identificacion, Section::Rows, *grid);

    for (const FieldPlace& place : kIdentFields) {
        auto* box = new ui::TextBox(&host);
        box->setObjectName(QString::fromLatin1(place.name));
        const Control c = place.control;
        connect(box, &ui::TextBox::change, this, ui::guarded([this, c, box] {
                    if (!mirroring_)
                        engine_.controls().setText(c, box->text());
                }));
        // Mail allows 45 characters and refuses every paste gesture. The phone allows 10 and
        // refuses only the mouse paste.
        if (c == Control::TxtMail) {
            box->setMaxLength(45);
            box->setPasteRefused(ui::kAllPasteGestures);
            // The filter sees the key and the current text and returns the key to insert. When it
            // says to move on, focus passes to the next control.
            box->setKeyPressFilter([box](char16_t key) {
                const KeyOutcome out = filterMailKey(key, box->text());
                if (out.moveOn)
                    ui::moveFocusOn();
                return out.key;
            });
            box->setFixedWidth(widths.chars(36));
        } else {
            box->setMaxLength(10);
            box->setPasteRefused(ui::PasteGesture::Mouse);
            box->setKeyPressFilter([](char16_t key) {
                const KeyOutcome out = filterPhoneKey(key);
                if (out.moveOn)
                    ui::moveFocusOn();
                return out.key;
            });
            box->setFixedWidth(widths.chars(11));
        }
        const int row = grid->rowCount();
        auto* label = new QLabel(QString::fromUtf8(place.label), &host);
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        // The box spans the same two columns as the declarant and sits at their right edge.
        grid->addWidget(box, row, 1, 1, 2, Qt::AlignRight);
        fieldLabels_[box] = label;
        controls_[place.control] = box;
    }

    // Three option frames, added in this order under the grid.
    page.addWidget(buildOptionFrame(OptionGroup::OptRectifica, host, "fraRectifica"));
    page.addWidget(buildOptionFrame(OptionGroup::optTipoRenta, host, "fraTipoRenta"));
    page.addWidget(buildOptionFrame(OptionGroup::optSom, host, "Frame5"));

    // The order number of a sent return.
    auto* orden = new QGroupBox(QStringLiteral("Número de orden"), &host);
    orden->setObjectName(QStringLiteral("frmOrden"));
    auto* ordenLayout = new QHBoxLayout(orden);
    auto* txtOrden = new ui::TextBox(orden);
    txtOrden->setObjectName(QStringLiteral("txtOrden"));
    txtOrden->setMaxLength(10);
    txtOrden->setFixedWidth(widths.chars(11));
    auto* txtVerifica = new ui::TextBox(orden);
    txtVerifica->setObjectName(QStringLiteral("txtVerifica"));
    txtVerifica->setMaxLength(2);
    txtVerifica->setFixedWidth(widths.chars(3));
    // Both boxes refuse the mouse paste and forward their text under their own Control.
    for (ui::TextBox* box : {txtOrden, txtVerifica}) {
        box->setPasteRefused(ui::PasteGesture::Mouse);
        ordenLayout->addWidget(box);
        const Control c = box == txtOrden ? Control::txtOrden : Control::txtVerifica;
        controls_[c] = box;
        connect(box, &ui::TextBox::change, this, ui::guarded([this, c, box] {
                    if (!mirroring_)
                        engine_.controls().setText(c, box->text());
                }));
    }
    ordenLayout->addStretch(1);
    // cambioOrden is set on every key press, including keys the filter refuses. When the order
    // number is done, focus jumps straight to txtVerifica.
    txtOrden->setKeyPressFilter([this, txtVerifica](char16_t key) {
        engine_.context().cambioOrden = true;
        const KeyOutcome out = filterOrderKey(key);
        if (out.moveOn)
            txtVerifica->setFocus();
        return out.key;
    });
    // The check digits are only filtered, with no move of focus.
    txtVerifica->setKeyPressFilter([](char16_t key) { return filterOrderKey(key).key; });
    // The group box itself is registered, so the engine can reach the whole frame.
    controls_[Control::frmOrden] = orden;
    page.addWidget(orden);
}

void Frm7714::buildIncomePages() {
    // Capital income: the type of return, then the rows.
    pageLayout(Page::Capital)
        .addWidget(buildOptionFrame(OptionGroup::optPor, *pages_[Page::Capital], "fraTipo"));
    addRows(Page::Capital, Section::Rows);

    // Work and foreign-source income, with the frames that stay hidden: the main payers of the
    // fourth category and the investment in the Amazon region.
    addRows(Page::Trabajo, Section::Rows);
    // This frame is built and hidden but not put in controls_. fraAmazonia is registered and stays
    // visible.
    addBoxFrame(QString(), Page::Trabajo, Section::Cuarta, "fraCuarta")->hide();
    controls_[Control::fraAmazonia] = addBoxFrame(QStringLiteral("Inversión en la Amazonía"), Page::Trabajo,
                                                  Section::Amazonia, "fraAmazonia");

    // The determination of the tax, and how the amount to pay is paid under its boxes.
    for (Page page : {Page::Deuda1, Page::Deuda2, Page::Deuda3})
        placeBoxes(page, Section::Rows, *static_cast<QGridLayout*>(pages_[page]->layout()));
    // The payment view takes the engine's FormaDePagoZEP1 and the banks read now from the
    // context's database.
    auto* pago = new controls::FormaDePagoView(
        engine_.FormaDePagoZEP1(), bancosDePago(*engine_.context().database), pages_[Page::Deuda3]);
    auto* deuda3 = static_cast<QGridLayout*>(pages_[Page::Deuda3]->layout());
    // Placed after the boxes, it takes the next free row and spans every column they used.
    deuda3->addWidget(pago, deuda3->rowCount(), 0, 1, deuda3->columnCount());
}

// The declarant's profession, who files, the legal representative and the spouse.
void Frm7714::buildDatosContri() {
    QWidget& page = *pages_[Page::DatosContri];
    QVBoxLayout& into = pageLayout(Page::DatosContri);
    auto* profesion = new QHBoxLayout;
    into.addLayout(profesion);
    auto* label = new QLabel(QStringLiteral("Profesión"), &page);
    auto* combo = new ui::ComboBox(&page);
    combo->setObjectName(QStringLiteral("cboProfesion"));
    connect(combo, &ui::ComboBox::click, this, ui::guarded([this, combo] {
                if (!mirroring_)
                    engine_.chooseItem(Control::cboProfesion, combo->ListIndex());
            }));
    // Minimum contents length 4 keeps the combo narrow. The description box takes the rest of the
    // row through its stretch factor.
    combo->setMinimumContentsLength(4);
    auto* descripcion = new ui::TextBox(&page);
    descripcion->setObjectName(QStringLiteral("txtProfesion"));
    label->setBuddy(combo);
    profesion->addWidget(label);
    profesion->addWidget(combo);
    profesion->addWidget(descripcion, 1);
    controls_[Control::cboProfesion] = combo;
    controls_[Control::txtProfesion] = descripcion;

    // The answer stands outside the frame it disables.
    into.addWidget(buildOptionFrame(OptionGroup::OptElabora, page, "fraElabora"));
    // FraLegal's frame is registered so the engine can reach it as a whole.
    controls_[Control::FraLegal] =
        addBoxFrame(QStringLiteral("Datos del Contribuyente / Representante Legal"), Page::DatosContri,
                    Section::Legal, "FraLegal");

    QGroupBox* conyuge =
        addBoxFrame(QStringLiteral("Cónyuge"), Page::DatosContri, Section::Conyuge, "fraConyuge");
    auto* grid = static_cast<QGridLayout*>(conyuge->layout());
    auto* fecha = new ui::MaskedEdit(conyuge);
    fecha->setObjectName(QStringLiteral("MkeFecNac"));
    fecha->setMask(QStringLiteral("##/##/####"));
    fecha->setFixedWidth(Widths(*this).chars(10));
    // Dates outside 01/01/1850 to 01/01/2500 are cleared. The text is then sent on each loss of
    // focus, empty or not, and this slot does not check mirroring_.
    connect(fecha, &ui::TextBox::lostFocus, this, ui::guarded([this, fecha] {
                // A date outside the range is wiped without a word.
                if (!::validation::cValidacion().ValidaRangoFecha(fecha->text(), QStringLiteral("01/01/1850"),
                                                                  QStringLiteral("01/01/2500")))
                    fecha->clear();
                engine_.controls().setText(Control::MkeFecNac, fecha->text());
            }));
    const int row = grid->rowCount();
    auto* fechaLabel = captionLabel(QStringLiteral("Fecha de nacimiento"), conyuge);
    fechaLabel->setBuddy(fecha);
    grid->addWidget(fechaLabel, row, 0);
    // Column 2, right-aligned, keeps the date under the boxes of the rows above.
    grid->addWidget(fecha, row, 2, Qt::AlignRight);
    fieldLabels_[fecha] = fechaLabel;
    controls_[Control::MkeFecNac] = fecha;
}

// The two questions in Frame8, then the rows.
void Frm7714::buildOtrosIngresos() {
    QGroupBox* frame8 =
        addFrame(QString(), *pages_[Page::OtrosIngresos], pageLayout(Page::OtrosIngresos), "Frame8");
    auto* questions = new QVBoxLayout(frame8);
    // The two questions stack inside the same untitled frame, exonerated first.
    buildOptionRow(OptionGroup::optExonera, *questions, *frame8);
    buildOptionRow(OptionGroup::optInafecta, *questions, *frame8);
    controls_[Control::Frame8] = frame8;
    addRows(Page::OtrosIngresos, Section::Rows);
}

// The rent question, the landlords under their headings, and the co-owners.
void Frm7714::buildAlquileres() {
    QWidget& page = *pages_[Page::Alquileres];
    QVBoxLayout& into = pageLayout(Page::Alquileres);
    into.addWidget(buildOptionFrame(OptionGroup::optInmueble, page, "fraInmueble"));
    // Kept in a member with empty text, so other code can fill it in later.
    lblCompras35_ = captionLabel(QString(), &page);
    lblCompras35_->setObjectName(QStringLiteral("lblCompras35"));
    into.addWidget(lblCompras35_);
    QGridLayout* rent = rowGrid();
    const char* headings[] = {"Apellidos y nombres, denominación o razón social", "Tipo de documento",
                              "Número de documento", "Importe pagado"};
    for (int i = 0; i < 4; ++i)
        rent->addWidget(captionLabel(QString::fromUtf8(headings[i]), &page), 0, i);
    into.addLayout(rent);
    placeBoxes(Page::Alquileres, Section::Alquiler, *rent);
    // The co-owner question comes after the landlords.
    into.addWidget(buildOptionFrame(OptionGroup::optCondomino, page, "fraCondominios"));
}

} // namespace returnform::window
