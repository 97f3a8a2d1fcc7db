#include "app/combo_items.h"
#include "app/globals.h"
#include "platform/controls/forma_de_pago_view.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/focus_move.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/option_group.h"
#include "platform/ui/tab_control.h"
#include "returnform/box_entry.h"
#include "returnwindow/form_layout.h"
#include "returnwindow/frm7714.h"
#include "returnwindow/frm7714_support.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>

namespace returnform::window {

using detail::guardedIndex;

namespace {

QString boxName(int n) {
    return QStringLiteral("TxtValor%1").arg(n, 3, 10, QLatin1Char('0'));
}

QString boxNumber(int n) {
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// The banks a cheque may be drawn on.
std::vector<controls::BancoItem> bancosDePago() {
    std::vector<controls::BancoItem> bancos;
    for (const app::ComboItem& item :
         app::ItemsComboParamDesc(QStringLiteral("004"), QStringLiteral("*"), 36, 1, false)) {
        const QString code = item.code.trimmed();
        if (code != u"00")
            bancos.push_back({code, code + QStringLiteral(" - ") + item.text.mid(17).trimmed()});
    }
    return bancos;
}

// The document-type combo paired with a number box.
std::optional<Control> docTypeComboOf(int n) {
    for (Control c : docTypeCombos())
        if (numberBoxOf(c) == n)
            return c;
    return std::nullopt;
}

bool isAmount(const BoxInfo& info) {
    return info.format == Format::Amount || info.format == Format::WholeAmount ||
           info.format == Format::AmountToPay;
}

// Widths of the row grids, from the form's font.
struct Widths {
    explicit Widths(const QWidget& form)
        : amount(form.fontMetrics().horizontalAdvance(QStringLiteral("(999,999,999,999)")) + 14),
          character(form.fontMetrics().horizontalAdvance(QLatin1Char('M'))) {}
    int chars(int count) const { return character * count + 14; }
    int amount;
    int character;
};

QLabel* captionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// The cells of a row grid a box of each column takes: its number with the box, and, for a
// document number, the document-type combo before them. The caption of a row is in column 0.
struct Cells {
    int box;
    int combo;
};
Cells cellsOf(Column column) {
    switch (column) {
    case Column::Single:
        return {2, 1};
    case Column::Capital:
        return {1, -1};
    case Column::Trabajo:
        return {2, -1};
    case Column::Name:
        return {0, -1};
    case Column::Document:
        return {2, 1};
    case Column::Amount:
        return {3, -1};
    }
    return {2, 1};
}

// Where the identification fields sit: a label and the field, one row each.
struct FieldPlace {
    Control control;
    const char* name;
    const char* label; // UTF-8; "" for none
};
constexpr std::array kIdentFields{
    FieldPlace{Control::TxtTelefono, "TxtTelefono", "Teléfono"},
    FieldPlace{Control::TxtMail, "TxtMail", "Correo electrónico"},
};

QGridLayout* rowGrid() {
    auto* grid = new QGridLayout;
    grid->setColumnStretch(0, 1);
    grid->setVerticalSpacing(4);
    return grid;
}

} // namespace

// ---- Building -------------------------------------------------------------------------------

QWidget* Frm7714::addPage(QTabWidget& tabs, Page page, const char* caption) {
    // A page that does not fit the screen scrolls.
    auto* scroll = new QScrollArea(&tabs);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    new QVBoxLayout(content);
    scroll->setWidget(content);
    pages_[page] = content;
    tabs.addTab(scroll, QString::fromUtf8(caption));
    return content;
}

void Frm7714::build() {
    auto* layout = new QVBoxLayout(this);
    tab7736_ = new ui::TabControl(this);
    tab7736_->setObjectName(QStringLiteral("tab7736"));
    layout->addWidget(tab7736_, 1);

    const auto tabs = tab7736Design();
    addPage(*tab7736_, Page::Identificacion, tabs[0].caption);
    addPage(*tab7736_, Page::Capital, tabs[1].caption);
    addPage(*tab7736_, Page::Trabajo, tabs[2].caption);
    buildDeudaPage();
    sstab3_ = new ui::TabControl(tab7736_);
    sstab3_->setObjectName(QStringLiteral("SSTab3"));
    const auto inner = sstab3Design();
    const Page innerPages[] = {Page::DatosContri, Page::OtrosIngresos, Page::Alquileres, Page::Fideicomiso,
                               Page::Dividendos};
    for (std::size_t i = 0; i < inner.size(); ++i)
        addPage(*sstab3_, innerPages[i], inner[i].caption);
    tab7736_->addTab(sstab3_, QString::fromUtf8(tabs[4].caption));

    const auto pageLayout = [this](Page page) { return static_cast<QVBoxLayout*>(pages_[page]->layout()); };
    const auto addRows = [this](Page page, Section section, QBoxLayout& into) {
        QGridLayout* grid = rowGrid();
        into.addLayout(grid);
        placeBoxes(page, section, *grid);
        return grid;
    };
    const auto addFrame = [](const QString& caption, QWidget& host, QBoxLayout& into, const char* name) {
        auto* frame = new QGroupBox(caption, &host);
        frame->setObjectName(QString::fromLatin1(name));
        into.addWidget(frame);
        return frame;
    };

    // Identification.
    buildIdentification(*pageLayout(Page::Identificacion));

    // Capital income: the type of return, then the rows.
    {
        QWidget& page = *pages_[Page::Capital];
        pageLayout(Page::Capital)->addWidget(buildOptionFrame(OptionGroup::optPor, page, "fraTipo"));
        addRows(Page::Capital, Section::Rows, *pageLayout(Page::Capital));
    }

    // Work and foreign-source income, with the frames that stay hidden: the main payers of the
    // fourth category and the investment in the Amazon region.
    {
        QWidget& page = *pages_[Page::Trabajo];
        QVBoxLayout& into = *pageLayout(Page::Trabajo);
        addRows(Page::Trabajo, Section::Rows, into);
        QGroupBox* cuarta = addFrame(QString(), page, into, "fraCuarta");
        cuarta->setLayout(rowGrid());
        placeBoxes(Page::Trabajo, Section::Cuarta, *static_cast<QGridLayout*>(cuarta->layout()));
        cuarta->hide();
        QGroupBox* amazonia = addFrame(QStringLiteral("Inversión en la Amazonía"), page, into, "fraAmazonia");
        amazonia->setLayout(rowGrid());
        placeBoxes(Page::Trabajo, Section::Amazonia, *static_cast<QGridLayout*>(amazonia->layout()));
        controls_[Control::fraAmazonia] = amazonia;
    }

    // The determination of the tax.
    for (Page page : {Page::Deuda1, Page::Deuda2, Page::Deuda3})
        placeBoxes(page, Section::Rows, *static_cast<QGridLayout*>(pages_[page]->layout()));
    {
        // How the amount to pay is paid, under the boxes of the amount to pay.
        auto* pago =
            new controls::FormaDePagoView(engine_.FormaDePagoZEP1(), bancosDePago(), pages_[Page::Deuda3]);
        auto* deuda3 = static_cast<QGridLayout*>(pages_[Page::Deuda3]->layout());
        deuda3->addWidget(pago, deuda3->rowCount(), 0, 1, deuda3->columnCount());
    }

    // The declarant's profession, the legal representative and the spouse.
    {
        QWidget& page = *pages_[Page::DatosContri];
        QVBoxLayout& into = *pageLayout(Page::DatosContri);
        auto* profesion = new QHBoxLayout;
        into.addLayout(profesion);
        auto* label = new QLabel(QStringLiteral("Profesión"), &page);
        auto* combo = new ui::ComboBox(&page);
        combo->setObjectName(QStringLiteral("cboProfesion"));
        connect(combo, &ui::ComboBox::click, this, ui::guarded([this, combo] {
                    if (!mirroring_)
                        engine_.chooseItem(Control::cboProfesion, combo->ListIndex());
                }));
        combo->setMinimumContentsLength(4);
        auto* descripcion = new ui::TextBox(&page);
        descripcion->setObjectName(QStringLiteral("txtProfesion"));
        label->setBuddy(combo);
        profesion->addWidget(label);
        profesion->addWidget(combo);
        profesion->addWidget(descripcion, 1);
        controls_[Control::cboProfesion] = combo;
        controls_[Control::txtProfesion] = descripcion;

        into.addWidget(buildOptionFrame(OptionGroup::OptElabora, page, "fraElabora"));
        QGroupBox* legal =
            addFrame(QStringLiteral("Datos del Contribuyente / Representante Legal"), page, into, "FraLegal");
        legal->setLayout(rowGrid());
        placeBoxes(Page::DatosContri, Section::Legal, *static_cast<QGridLayout*>(legal->layout()));
        controls_[Control::FraLegal] = legal;

        QGroupBox* conyuge = addFrame(QStringLiteral("Cónyuge"), page, into, "fraConyuge");
        auto* grid = rowGrid();
        conyuge->setLayout(grid);
        placeBoxes(Page::DatosContri, Section::Conyuge, *grid);
        auto* fecha = new ui::MaskedEdit(conyuge);
        fecha->setObjectName(QStringLiteral("MkeFecNac"));
        fecha->setMask(QStringLiteral("##/##/####"));
        fecha->setFixedWidth(Widths(*this).chars(10));
        connect(fecha, &ui::TextBox::lostFocus, this, ui::guarded([this, fecha] {
                    // A date outside the range is wiped without a word.
                    if (!::validation::cValidacion().ValidaRangoFecha(
                            fecha->text(), QStringLiteral("01/01/1850"), QStringLiteral("01/01/2500")))
                        fecha->clear();
                    engine_.controls().setText(Control::MkeFecNac, fecha->text());
                }));
        const int row = grid->rowCount();
        auto* fechaLabel = captionLabel(QStringLiteral("Fecha de nacimiento"), conyuge);
        fechaLabel->setBuddy(fecha);
        grid->addWidget(fechaLabel, row, 0);
        grid->addWidget(fecha, row, 2, Qt::AlignRight);
        fieldLabels_[fecha] = fechaLabel;
        controls_[Control::MkeFecNac] = fecha;
    }

    // Other incomes: the two questions in Frame8, then the rows.
    {
        QWidget& page = *pages_[Page::OtrosIngresos];
        QVBoxLayout& into = *pageLayout(Page::OtrosIngresos);
        QGroupBox* frame8 = addFrame(QString(), page, into, "Frame8");
        auto* questions = new QVBoxLayout(frame8);
        buildOptionRow(OptionGroup::optExonera, *questions, *frame8);
        buildOptionRow(OptionGroup::optInafecta, *questions, *frame8);
        controls_[Control::Frame8] = frame8;
        addRows(Page::OtrosIngresos, Section::Rows, into);
    }

    // Rent paid and the co-owners.
    {
        QWidget& page = *pages_[Page::Alquileres];
        QVBoxLayout& into = *pageLayout(Page::Alquileres);
        into.addWidget(buildOptionFrame(OptionGroup::optInmueble, page, "fraInmueble"));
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
        into.addWidget(buildOptionFrame(OptionGroup::optCondomino, page, "fraCondominios"));
    }

    buildGrids();
    // The hidden boxes: the lines behind a box and the pieces of names.
    for (const BoxInfo& info : boxCatalogue())
        if (!boxes_[static_cast<std::size_t>(info.number)])
            buildBox(info, *pages_[info.page]);
    for (auto& [page, widget] : pages_)
        if (auto* box = qobject_cast<QVBoxLayout*>(widget->layout()))
            box->addStretch(1);
    buildButtons(*layout);

    connect(tab7736_, &ui::TabControl::click, this,
            guardedIndex([this](int previous) { tabClick(previous); }));
    connect(tab7736_, &ui::TabControl::gotFocus, this, ui::guarded([this] { showHelpTopic(); }));
    connect(sstab3_, &ui::TabControl::click, this, guardedIndex([this](int) { showHelpTopic(); }));
    connect(sstab3_, &ui::TabControl::gotFocus, this, ui::guarded([this] { showHelpTopic(); }));
    connect(hsDeuda_, &QScrollBar::valueChanged, this, guardedIndex([this](int value) {
                if (mirroring_)
                    return;
                engine_.controls().setValue(Control::hsDeuda, value);
                engine_.Arregla(value);
            }));
    sizeToScreen();
}

// The debt section: the column headings over the three frames, paged by the scroll bar beside
// them.
void Frm7714::buildDeudaPage() {
    auto* scroll = new QScrollArea(tab7736_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* deuda = new QWidget(scroll);
    scroll->setWidget(deuda);
    auto* deudaLayout = new QHBoxLayout(deuda);
    auto* frames = new QVBoxLayout;
    deudaLayout->addLayout(frames, 1);

    const Widths widths(*this);
    std::vector<QGridLayout*> grids;
    // Each column holds a box number and its box.
    const auto columns = [&widths](QGridLayout& grid) {
        grid.setColumnStretch(0, 1);
        for (int c : {1, 2})
            grid.setColumnMinimumWidth(c, widths.chars(4) + widths.amount);
    };

    // The headings: a frame of the same margins as the debt frames, without a border, so that
    // they stand over the columns.
    auto* headings = new QFrame(deuda);
    headings->setObjectName(QStringLiteral("fraTitulosDeuda"));
    auto* headingGrid = new QGridLayout(headings);
    columns(*headingGrid);
    frames->addWidget(headings);
    const std::pair<Control, const char*> labels[] = {{Control::Label3_0, "Label3_0"},
                                                      {Control::Label3_1, "Label3_1"}};
    int column = 1;
    for (const auto& [c, name] : labels) {
        auto* label = new QLabel(headings);
        label->setObjectName(QString::fromLatin1(name));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        headingGrid->addWidget(label, 0, column);
        controls_[c] = label;
        ++column;
    }

    const std::tuple<Control, Page, const char*> deudaFrames[] = {
        {Control::fraDeuda1, Page::Deuda1, "fraDeuda1"},
        {Control::fraDeuda2, Page::Deuda2, "fraDeuda2"},
        {Control::fraDeuda3, Page::Deuda3, "fraDeuda3"}};
    for (const auto& [c, page, name] : deudaFrames) {
        auto* frame = new QFrame(deuda);
        frame->setObjectName(QString::fromLatin1(name));
        frame->setFrameShape(QFrame::StyledPanel);
        auto* grid = new QGridLayout(frame);
        columns(*grid);
        frames->addWidget(frame);
        pages_[page] = frame;
        controls_[c] = frame;
    }
    // The headings line up with the frames' columns: the same margins plus the frame's border.
    const int border = static_cast<QFrame*>(pages_[Page::Deuda1])->frameWidth();
    const QMargins margins = pages_[Page::Deuda1]->layout()->contentsMargins();
    headingGrid->setContentsMargins(margins + QMargins(border, 0, border, 0));
    frames->addStretch(1);

    hsDeuda_ = new QScrollBar(Qt::Vertical, deuda);
    hsDeuda_->setObjectName(QStringLiteral("hsDeuda"));
    hsDeuda_->setRange(1, 2);
    hsDeuda_->setPageStep(1);
    deudaLayout->addWidget(hsDeuda_);
    controls_[Control::hsDeuda] = hsDeuda_;
    tab7736_->addTab(scroll, QString::fromUtf8(tab7736Design()[3].caption));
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
    grid->addLayout(declarante, 0, 1, 1, 2);
    controls_[Control::CmbRuc] = combo;
    controls_[Control::TxtNumRuc] = numero;

    placeBoxes(Page::Identificacion, Section::Rows, *grid);

    for (const FieldPlace& place : kIdentFields) {
        auto* box = new ui::TextBox(&host);
        box->setObjectName(QString::fromLatin1(place.name));
        const Control c = place.control;
        connect(box, &ui::TextBox::change, this, ui::guarded([this, c, box] {
                    if (!mirroring_)
                        engine_.controls().setText(c, box->text());
                }));
        if (c == Control::TxtMail) {
            box->setMaxLength(45);
            box->setPasteRefused(ui::kAllPasteGestures);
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
        grid->addWidget(box, row, 1, 1, 2, Qt::AlignRight);
        fieldLabels_[box] = label;
        controls_[place.control] = box;
    }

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
    txtOrden->setKeyPressFilter([txtVerifica](char16_t key) {
        app::gbCambioOrden = true;
        const KeyOutcome out = filterOrderKey(key);
        if (out.moveOn)
            txtVerifica->setFocus();
        return out.key;
    });
    txtVerifica->setKeyPressFilter([](char16_t key) { return filterOrderKey(key).key; });
    controls_[Control::frmOrden] = orden;
    page.addWidget(orden);
}

// The question of a group and its options, in one row.
void Frm7714::buildOptionRow(OptionGroup g, QBoxLayout& layout, QWidget& parent) {
    const auto designs = optionGroupDesigns();
    const auto design = std::find_if(designs.begin(), designs.end(),
                                     [g](const OptionGroupDesign& d) { return d.group == g; });
    auto* row = new QHBoxLayout;
    layout.addLayout(row);
    if (*design->question)
        row->addWidget(new QLabel(QString::fromUtf8(design->question), &parent));
    auto* group = new ui::OptionGroup(this);
    group->setObjectName(QString::fromLatin1(design->name));
    for (const OptionDesign& o : design->options) {
        QRadioButton* button = group->addOption(o.index, QString::fromUtf8(o.caption), &parent);
        button->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(design->name)).arg(o.index));
        row->addWidget(button);
    }
    row->addStretch(1);
    options_[g] = group;
    connect(group, &ui::OptionGroup::click, this, guardedIndex([this, g](int index) {
                if (!mirroring_)
                    engine_.choose(g, index);
            }));
}

// A frame titled as the group's design, holding the group's row; a frame the rules enable or
// disable is the control of that name.
QGroupBox* Frm7714::buildOptionFrame(OptionGroup g, QWidget& parent, const char* name) {
    const auto designs = optionGroupDesigns();
    const auto design = std::find_if(designs.begin(), designs.end(),
                                     [g](const OptionGroupDesign& d) { return d.group == g; });
    auto* frame = new QGroupBox(QString::fromUtf8(design->frame), &parent);
    frame->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(frame);
    buildOptionRow(g, *layout, *frame);
    if (g == OptionGroup::optTipoRenta)
        controls_[Control::fraTipoRenta] = frame;
    else if (g == OptionGroup::optPor)
        controls_[Control::fraTipo] = frame;
    else if (g == OptionGroup::optCondomino)
        controls_[Control::fraCondominios] = frame;
    return frame;
}

ui::TextBox& Frm7714::buildBox(const BoxInfo& info, QWidget& host) {
    const int n = info.number;
    auto* box = new ui::TextBox(&host);
    box->setObjectName(boxName(n));
    box->setPasteRefused(ui::kAllPasteGestures);
    boxes_[static_cast<std::size_t>(n)] = box;
    const Widths widths(*this);
    if (isAmount(info) || info.credit) {
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(widths.amount);
    } else if (info.format == Format::RefundChoice) {
        box->setAlignment(Qt::AlignCenter);
        box->setFixedWidth(widths.chars(2));
    } else {
        // Names and document numbers fill their column.
        box->setMinimumWidth(widths.chars(info.maxLength > 0 ? info.maxLength + 1 : 16));
    }
    if (info.hidden)
        box->hide();

    box->setEnterMovesOn(!isAssistedBox(n));
    box->setKeyPressFilter([this, n](char16_t key) {
        char16_t kept = 0;
        boxKey(n, key, kept);
        return kept;
    });
    box->setKeyDownFilter([this, n](int key, Qt::KeyboardModifiers) {
        return boxKeyDownAllowed(n, key == Qt::Key_Delete, option(OptionGroup::optTipoRenta).isChosen(3));
    });
    connect(box, &ui::TextBox::change, this, ui::guarded([this, n, box] {
                if (!mirroring_ && engine_.boxes().text(n) != box->text())
                    engine_.typeText(n, box->text());
            }));
    connect(box, &ui::TextBox::gotFocus, this, ui::guarded([this, n] { boxGotFocus(n); }));
    connect(box, &ui::TextBox::lostFocus, this, ui::guarded([this, n] { boxLostFocus(n); }));
    connect(box, &ui::TextBox::doubleClick, this, ui::guarded([this, n] {
                if (isAssistedBox(n))
                    abreDetalle(n);
            }));
    return *box;
}

void Frm7714::placeBoxes(Page page, Section section, QGridLayout& grid) {
    QWidget* host = grid.parentWidget();
    QFont small = font();
    small.setBold(true);
    small.setPointSizeF(small.pointSizeF() * 0.85);
    int row = grid.rowCount() - 1;
    const char* caption = nullptr;
    int lastColumn = 99;
    for (const BoxInfo& info : boxCatalogue()) {
        if (info.page != page || info.section != section)
            continue;
        const int n = info.number;
        const int column = static_cast<int>(info.column);
        const char* rowCaption = info.caption ? info.caption : info.labelName;
        ui::TextBox& box = buildBox(info, *host);
        if (column <= lastColumn || rowCaption != caption) {
            ++row;
            caption = rowCaption;
            if (info.caption || info.labelName) {
                QLabel* label =
                    captionLabel(info.caption ? QString::fromUtf8(info.caption) : QString(), host);
                label->setBuddy(&box);
                if (info.labelName) {
                    label->setObjectName(QString::fromLatin1(info.labelName));
                    boxLabels_[n] = label;
                }
                grid.addWidget(label, row, 0);
            }
        }
        lastColumn = column;
        const Cells cells = cellsOf(info.column);
        auto* number = new QLabel(boxNumber(n), host);
        number->setObjectName(QStringLiteral("lblCas%1").arg(boxNumber(n)));
        number->setFont(small);
        number->setBuddy(&box);
        fieldLabels_[&box] = number;
        // The number just left of its box; an amount at the right end of the cell, a name or a
        // document number filling it.
        auto* pair = new QHBoxLayout;
        pair->setSpacing(6);
        const bool fixed = box.minimumWidth() == box.maximumWidth();
        if (fixed)
            pair->addStretch(1);
        pair->addWidget(number);
        pair->addWidget(&box, fixed ? 0 : 1);
        grid.addLayout(pair, row, cells.box);
        if (const std::optional<Control> combo = docTypeComboOf(n)) {
            // The document number stands beside its type.
            auto* types = new ui::ComboBox(host);
            types->setObjectName(QStringLiteral("cmbtipdoc%1").arg(n));
            types->setMinimumContentsLength(18);
            types->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            controls_[*combo] = types;
            const Control c = *combo;
            connect(types, &ui::ComboBox::click, this, ui::guarded([this, c, types] {
                        if (!mirroring_)
                            engine_.chooseItem(c, types->ListIndex());
                    }));
            grid.addWidget(types, row, cells.combo);
        }
        if (n == 167) {
            grid167_ = &grid;
            pair167_ = pair;
        }
    }
}

// Box 167 and its number follow the left position the income type gives it.
void Frm7714::place167() {
    if (!grid167_)
        return;
    const int wanted = cellsOf(engine_.boxes().left(167) >= 7260 ? Column::Trabajo : Column::Capital).box;
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid167_->getItemPosition(grid167_->indexOf(pair167_), &row, &column, &rowSpan, &columnSpan);
    if (column == wanted)
        return;
    grid167_->removeItem(pair167_);
    grid167_->addLayout(pair167_, row, wanted);
}

void Frm7714::buildButtons(QVBoxLayout& layout) {
    auto* row = new QHBoxLayout;
    const char* captions[] = {"V&alidar", "&Grabar", "&Salir", "Archivo personalizado"};
    const Control controls[] = {Control::Cmdgeneral0, Control::Cmdgeneral1, Control::Cmdgeneral2,
                                Control::Cmdgeneral3};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(captions[i]), this);
        button->setObjectName(QStringLiteral("Cmdgeneral%1").arg(i));
        button->setAutoDefault(false);
        row->addWidget(button);
        cmdgeneral_[static_cast<std::size_t>(i)] = button;
        controls_[controls[i]] = button;
        connect(button, &QPushButton::clicked, this, ui::guarded([this, i] { cmdGeneralClick(i); }));
    }
    layout.addLayout(row);
}

// The form opens as large as its pages want, within the screen; what does not fit scrolls.
void Frm7714::sizeToScreen() {
    QSize wanted(0, 0);
    for (const auto& [page, widget] : pages_)
        wanted = wanted.expandedTo(widget->sizeHint());
    wanted += QSize(80, 160); // the tab strips, the scroll bar, the buttons
    // Every tab of the strip in sight.
    wanted = wanted.expandedTo(QSize(tab7736_->tabBar()->sizeHint().width() + 40, 640));
    if (const QScreen* shown = screen())
        wanted = wanted.boundedTo(shown->availableGeometry().size() * 0.92);
    resize(wanted);
}

} // namespace returnform::window
