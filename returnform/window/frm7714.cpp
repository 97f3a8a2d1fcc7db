/*
 * Builds and runs the return form dialog: tabbed pages of numbered amount boxes, identification
 * fields, option groups, three record grids and command buttons, all laid out in code from design
 * tables. Each edit a person makes is sent to the ReturnEngine. The engine's listeners then call
 * the mirror methods, which copy box texts, box properties, control states and option choices back
 * onto the widgets. The mirroring_ flag is raised while a mirror method writes a widget, so that
 * the widget's own change signal is not sent back to the engine. The grids are loaded from the
 * engine's database only when it has one.
 */
#include "returnform/window/frm7714.h"

#include "app/check_digits.h"
#include "app/combo_items.h"
#include "app/globals.h"
#include "details/income/grids/grid_totals.h"
#include "details/income/grids/windows/entry.h"
#include "details/payments/amounts.h"
#include "platform/controls/forma_de_pago_view.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/ui/application.h"
#include "platform/ui/bound_grid.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/focus_move.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/option_group.h"
#include "platform/ui/shell.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/validation/validacion.h"
#include "printing/forms/frm_consist.h"
#include "returnform/app_context.h"
#include "returnform/box_entry.h"
#include "returnform/validation/ident_checks.h"
#include "returnform/validation/valida_todo.h"
#include "returnform/window/detail_dispatch.h"
#include "returnform/window/form_layout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace returnform::window {

namespace {

// Each box takes two columns, its label and then its field. Full-width items therefore span 2 *
// kBoxesPerRow = 6 columns.
constexpr int kBoxesPerRow = 3;

// The two system colour values map to the widget's own palette roles. Any other value is split
// into RGB: 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
QColor colourOf(std::uint32_t vb, const QPalette& palette) {
    if (vb == colour::kButtonFace)
        return palette.color(QPalette::Button);
    if (vb == colour::kWindow)
        return palette.color(QPalette::Base);
    // VB colours are 0x00BBGGRR.
    return QColor(static_cast<int>(vb & 0xFF), static_cast<int>((vb >> 8) & 0xFF),
                  static_cast<int>((vb >> 16) & 0xFF));
}

// ui::guarded for the slots that take the signal's index.
template <typename Work> auto guardedIndex(Work work) {
    // Any exception from the work is reported through ui::reportUnexpected and does not leave the
    // slot. mutable lets the captured work change its own state between calls.
    return [work = std::move(work)](int index) mutable {
        try {
            work(index);
        } catch (...) {
            ui::reportUnexpected();
        }
    };
}

QString boxName(int n) {
    // The number is padded to at least three digits: 7 gives TxtValor007 and 115 gives
    // TxtValor115.
    return QStringLiteral("TxtValor%1").arg(n, 3, 10, QLatin1Char('0'));
}

ui::Answer ask(const QString& text, const QString& title, ui::Icon icon, ui::Buttons buttons,
               int defaultButton) {
    return ui::showMessage(text, title, icon, buttons, defaultButton);
}

// The banks a cheque may be drawn on.
std::vector<controls::BancoItem> bancosDePago() {
    // Builds the items for the payment view from the parameter list and skips the entry whose
    // trimmed code is "00". Each caption is the code, a dash, and the item text after its first 17
    // characters.
    std::vector<controls::BancoItem> bancos;
    for (const app::ComboItem& item :
         app::ItemsComboParamDesc(QStringLiteral("004"), QStringLiteral("*"), 36, 1, false)) {
        const QString code = item.code.trimmed();
        if (code != u"00")
            bancos.push_back({code, code + QStringLiteral(" - ") + item.text.mid(17).trimmed()});
    }
    return bancos;
}

// Where the identification controls sit; the document-type combos sit beside their boxes.
struct ControlPlace {
    Control control;
    const char* name;
    const char* label; // UTF-8; "" for none
    Page page;
};
// buildIdentification gives each entry its own row, in this order, on the page the entry names.
// txtProfesion has an empty label, so it gets no QLabel.
constexpr std::array kIdentControls{
    ControlPlace{Control::CmbRuc, "CmbRuc", "RUC del declarante", Page::Identificacion},
    ControlPlace{Control::TxtNumRuc, "TxtNumRuc", "RUC del declarante", Page::Identificacion},
    ControlPlace{Control::TxtTelefono, "TxtTelefono", "Teléfono", Page::Identificacion},
    ControlPlace{Control::TxtMail, "TxtMail", "Correo electrónico", Page::Identificacion},
    ControlPlace{Control::cboProfesion, "cboProfesion", "Profesión", Page::DatosContri},
    ControlPlace{Control::txtProfesion, "txtProfesion", "", Page::DatosContri},
    ControlPlace{Control::MkeFecNac, "MkeFecNac", "Fecha de nacimiento del cónyuge", Page::DatosContri},
};

} // namespace

// build() must run first so that every widget exists before bindEngine's listeners can call the
// mirror methods. refresh() then copies the engine's present state onto the widgets.
Frm7714::Frm7714(ReturnEngine& engine, QWidget* parent) : QDialog(parent), engine_(engine) {
    setObjectName(QStringLiteral("Frm7714"));
    setWindowTitle(captionFrm7714());
    build();
    bindEngine();
    refresh();
}

Frm7714::~Frm7714() = default;

// Boxes are indexed by their number. A number outside 0..kMaxBoxNumber, or one for which buildBox
// made no box, throws NotABoxError instead of giving a null reference.
ui::TextBox& Frm7714::TxtValor(int n) const {
    if (n < 0 || n > kMaxBoxNumber || !boxes_[static_cast<std::size_t>(n)])
        throw NotABoxError(n);
    return *boxes_[static_cast<std::size_t>(n)];
}

// at() throws when no group was built for the requested one.
ui::OptionGroup& Frm7714::option(OptionGroup group) const {
    return *options_.at(group);
}

// Gives nullptr for a control this form never built, so callers check the result before using it.
QWidget* Frm7714::control(Control c) const {
    const auto found = controls_.find(c);
    return found == controls_.end() ? nullptr : found->second;
}

// ---- Building -------------------------------------------------------------------------------

void Frm7714::build() {
    // Tab position matters: tab7736Design()[i] supplies the caption of tab i, and mirrorControl
    // enables tab7736Tab0..Tab4 by that same position.
    auto* layout = new QVBoxLayout(this);
    tab7736_ = new ui::TabControl(this);
    tab7736_->setObjectName(QStringLiteral("tab7736"));
    layout->addWidget(tab7736_, 1);

    // Every page gets a QGridLayout here. Later steps fetch it with static_cast from
    // pages_[page]->layout(), so a page not made this way would break them.
    const auto addPage = [this](QTabWidget& tabs, Page page, const char* caption) {
        auto* widget = new QWidget(&tabs);
        pages_[page] = widget;
        new QGridLayout(widget);
        tabs.addTab(widget, QString::fromUtf8(caption));
        return widget;
    };
    const auto tabs = tab7736Design();
    addPage(*tab7736_, Page::Identificacion, tabs[0].caption);
    addPage(*tab7736_, Page::Capital, tabs[1].caption);
    addPage(*tab7736_, Page::Trabajo, tabs[2].caption);

    // Determination of the debt: two views paged by the scroll bar.
    auto* deuda = new QWidget(tab7736_);
    auto* deudaLayout = new QHBoxLayout(deuda);
    auto* frames = new QVBoxLayout;
    deudaLayout->addLayout(frames, 1);
    auto* headings = new QHBoxLayout;
    frames->addLayout(headings);
    const std::pair<Control, const char*> labels[] = {{Control::Label3_0, "Label3_0"},
                                                      {Control::Label3_1, "Label3_1"}};
    for (const auto& [c, name] : labels) {
        auto* label = new QLabel(deuda);
        label->setObjectName(QString::fromLatin1(name));
        headings->addWidget(label);
        controls_[c] = label;
    }
    // The three debt frames are also registered as pages, so boxes whose pageOfBox is
    // Deuda1..Deuda3 are placed inside these frames.
    const std::tuple<Control, Page, const char*> deudaFrames[] = {
        {Control::fraDeuda1, Page::Deuda1, "fraDeuda1"},
        {Control::fraDeuda2, Page::Deuda2, "fraDeuda2"},
        {Control::fraDeuda3, Page::Deuda3, "fraDeuda3"}};
    for (const auto& [c, page, name] : deudaFrames) {
        auto* frame = new QGroupBox(deuda);
        frame->setObjectName(QString::fromLatin1(name));
        new QGridLayout(frame);
        frames->addWidget(frame);
        pages_[page] = frame;
        controls_[c] = frame;
    }
    frames->addStretch(1);
    hsDeuda_ = new QScrollBar(Qt::Vertical, deuda);
    hsDeuda_->setObjectName(QStringLiteral("hsDeuda"));
    // The bar only moves between 1 and 2, one step at a time. Each move by a person stores the
    // value in the engine and passes it to Arregla; mirrorControl sets the bar only for values of
    // 1 or more.
    hsDeuda_->setRange(1, 2);
    hsDeuda_->setPageStep(1);
    deudaLayout->addWidget(hsDeuda_);
    controls_[Control::hsDeuda] = hsDeuda_;
    tab7736_->addTab(deuda, QString::fromUtf8(tabs[3].caption));

    sstab3_ = new ui::TabControl(tab7736_);
    sstab3_->setObjectName(QStringLiteral("SSTab3"));
    const auto inner = sstab3Design();
    // These are matched by position with sstab3Design(), so the loop below assumes that design has
    // at most these five entries.
    const Page innerPages[] = {Page::DatosContri, Page::OtrosIngresos, Page::Alquileres, Page::Fideicomiso,
                               Page::Dividendos};
    for (std::size_t i = 0; i < inner.size(); ++i)
        addPage(*sstab3_, innerPages[i], inner[i].caption);
    tab7736_->addTab(sstab3_, QString::fromUtf8(tabs[4].caption));

    // Identification fields are built first, so on their pages they sit above the option frames
    // appended next.
    buildIdentification(*pages_[Page::Identificacion]);
    for (const OptionGroupDesign& design : optionGroupDesigns()) {
        QWidget* page = pages_[design.page];
        auto* frame = new QGroupBox(QString::fromUtf8(design.frame), page);
        frame->setObjectName(QString::fromLatin1(design.name) + QStringLiteral("Frame"));
        auto* frameLayout = new QHBoxLayout(frame);
        // An empty question string adds no label.
        if (*design.question)
            frameLayout->addWidget(new QLabel(QString::fromUtf8(design.question), frame));
        auto* group = new ui::OptionGroup(this);
        group->setObjectName(QString::fromLatin1(design.name));
        for (const OptionDesign& o : design.options) {
            QRadioButton* button = group->addOption(o.index, QString::fromUtf8(o.caption), frame);
            button->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(design.name)).arg(o.index));
            frameLayout->addWidget(button);
        }
        frameLayout->addStretch(1);
        auto* grid = static_cast<QGridLayout*>(page->layout());
        // The frame is appended below whatever the page already holds and spans all six columns.
        grid->addWidget(frame, grid->rowCount(), 0, 1, 2 * kBoxesPerRow);
        options_[design.group] = group;
        const OptionGroup g = design.group;
        // Only clicks made by a person reach the engine. While mirrorOption chooses a button,
        // mirroring_ is set and the click is ignored.
        connect(group, &ui::OptionGroup::click, this, guardedIndex([this, g](int index) {
                    if (!mirroring_)
                        engine_.choose(g, index);
                }));
        // These four frames are also registered as controls, so the engine can enable or hide them
        // through mirrorControl.
        if (g == OptionGroup::optTipoRenta)
            controls_[Control::fraTipoRenta] = frame;
        else if (g == OptionGroup::optPor)
            controls_[Control::fraTipo] = frame;
        else if (g == OptionGroup::optCondomino)
            controls_[Control::fraCondominios] = frame;
        else if (g == OptionGroup::OptElabora)
            controls_[Control::FraLegal] = frame;
    }

    // Counts the boxes placed so far on each page. The count becomes the box's slot, which
    // buildBox turns into a row and a column.
    std::map<Page, int> placed;
    for (const BoxDesign& design : boxDesigns()) {
        const Page page = pageOfBox(design.number);
        buildBox(design.number, *static_cast<QGridLayout*>(pages_[page]->layout()), placed[page]++);
    }
    // How the amount to pay is paid, under the boxes of the amount to pay.
    auto* pago =
        new controls::FormaDePagoView(engine_.FormaDePagoZEP1(), bancosDePago(), pages_[Page::Deuda3]);
    // Added after the boxes, so it falls below them in the Deuda3 frame.
    auto* deuda3 = static_cast<QGridLayout*>(pages_[Page::Deuda3]->layout());
    deuda3->addWidget(pago, deuda3->rowCount(), 0, 1, 2 * kBoxesPerRow);
    // A stretch row after the last used row keeps each page's content at the top.
    for (auto& [page, widget] : pages_)
        if (auto* grid = qobject_cast<QGridLayout*>(widget->layout()))
            grid->setRowStretch(grid->rowCount(), 1);
    // Grids and their labels and buttons use rows 0 to 3 of their pages, above the boxes, which
    // start at row 100.
    buildGrids();
    buildButtons(*layout);

    // The tab's click passes the index of the tab being left. tabClick uses it to check
    // identification when leaving tab 0.
    connect(tab7736_, &ui::TabControl::click, this,
            guardedIndex([this](int previous) { tabClick(previous); }));
    connect(tab7736_, &ui::TabControl::gotFocus, this, ui::guarded([this] { showHelpTopic(); }));
    connect(sstab3_, &ui::TabControl::click, this, guardedIndex([this](int) { showHelpTopic(); }));
    connect(sstab3_, &ui::TabControl::gotFocus, this, ui::guarded([this] { showHelpTopic(); }));
    // Ignored while mirrorControl sets the value, so a change made by the engine is not sent back
    // to it.
    connect(hsDeuda_, &QScrollBar::valueChanged, this, guardedIndex([this](int value) {
                if (mirroring_)
                    return;
                engine_.controls().setValue(Control::hsDeuda, value);
                engine_.Arregla(value);
            }));
}

void Frm7714::buildIdentification(QWidget& page) {
    // Each control goes on the page named in kIdentControls, which may differ from the page
    // argument. Only the order-number frame at the end uses the argument.
    for (const ControlPlace& place : kIdentControls) {
        QWidget* host = pages_[place.page];
        auto* grid = static_cast<QGridLayout*>(host->layout());
        QWidget* widget = nullptr;
        // The two combos report their list index to the engine on click. mirrorControl later fills
        // their items and selection from the engine's state.
        if (place.control == Control::CmbRuc || place.control == Control::cboProfesion) {
            auto* combo = new ui::ComboBox(host);
            const Control c = place.control;
            connect(combo, &ui::ComboBox::click, this, ui::guarded([this, c, combo] {
                        if (!mirroring_)
                            engine_.chooseItem(c, combo->ListIndex());
                    }));
            widget = combo;
        } else if (place.control == Control::MkeFecNac) {
            auto* date = new ui::MaskedEdit(host);
            date->setMask(QStringLiteral("##/##/####"));
            // This field writes to the engine when it loses focus, not on every change. An
            // out-of-range date is cleared, and the engine then receives the empty text.
            connect(date, &ui::TextBox::lostFocus, this, ui::guarded([this, date] {
                        // A date outside the range is wiped without a word.
                        if (!::validation::cValidacion().ValidaRangoFecha(
                                date->text(), QStringLiteral("01/01/1850"), QStringLiteral("01/01/2500")))
                            date->clear();
                        engine_.controls().setText(Control::MkeFecNac, date->text());
                    }));
            widget = date;
        } else {
            auto* box = new ui::TextBox(host);
            const Control c = place.control;
            connect(box, &ui::TextBox::change, this, ui::guarded([this, c, box] {
                        if (!mirroring_)
                            engine_.controls().setText(c, box->text());
                    }));
            // E-mail allows at most 45 characters and refuses every paste gesture. Each key passes
            // through filterMailKey with the current text; the filter may replace or drop the key
            // and may ask for focus to move on.
            if (c == Control::TxtMail) {
                box->setMaxLength(45);
                box->setPasteRefused(ui::kAllPasteGestures);
                box->setKeyPressFilter([box](char16_t key) {
                    const KeyOutcome out = filterMailKey(key, box->text());
                    if (out.moveOn)
                        ui::moveFocusOn();
                    return out.key;
                });
            } else if (c == Control::TxtTelefono) {
                // Telephone allows at most 10 characters and refuses mouse pastes only. Its keys
                // pass through filterPhoneKey.
                box->setMaxLength(10);
                box->setPasteRefused(ui::PasteGesture::Mouse);
                box->setKeyPressFilter([](char16_t key) {
                    const KeyOutcome out = filterPhoneKey(key);
                    if (out.moveOn)
                        ui::moveFocusOn();
                    return out.key;
                });
            }
            widget = box;
        }
        widget->setObjectName(QString::fromLatin1(place.name));
        const int row = grid->rowCount();
        // Controls with an empty label get no QLabel. Those that get one are recorded in
        // fieldLabels_, so setVisibleWithLabel hides the label together with its field.
        if (*place.label) {
            auto* label = new QLabel(QString::fromUtf8(place.label), host);
            label->setBuddy(widget);
            grid->addWidget(label, row, 0);
            fieldLabels_[widget] = label;
        }
        grid->addWidget(widget, row, 1, 1, 2);
        controls_[place.control] = widget;
    }

    // The order number of a sent return.
    auto* orden = new QGroupBox(QStringLiteral("Número de orden"), &page);
    orden->setObjectName(QStringLiteral("frmOrden"));
    auto* ordenLayout = new QHBoxLayout(orden);
    auto* txtOrden = new ui::TextBox(orden);
    txtOrden->setObjectName(QStringLiteral("txtOrden"));
    txtOrden->setMaxLength(10);
    auto* txtVerifica = new ui::TextBox(orden);
    txtVerifica->setObjectName(QStringLiteral("txtVerifica"));
    txtVerifica->setMaxLength(2);
    // Both order fields send each change to the engine under their own control, guarded by
    // mirroring_ like the other text boxes.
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
    // Any key pressed in txtOrden, whether kept or not, raises gbCambioOrden; salir relies on that
    // flag to offer saving a sent return. When the filter asks to move on, focus goes to the
    // check-digit box.
    txtOrden->setKeyPressFilter([txtVerifica](char16_t key) {
        app::gbCambioOrden = true;
        const KeyOutcome out = filterOrderKey(key);
        if (out.moveOn)
            txtVerifica->setFocus();
        return out.key;
    });
    txtVerifica->setKeyPressFilter([](char16_t key) { return filterOrderKey(key).key; });
    controls_[Control::frmOrden] = orden;
    auto* grid = static_cast<QGridLayout*>(page.layout());
    grid->addWidget(orden, grid->rowCount(), 0, 1, 2 * kBoxesPerRow);
}

void Frm7714::buildBox(int n, QGridLayout& grid, int slot) {
    // The box and its label live on the widget that owns this grid, which is either a page or a
    // debt frame.
    QWidget* host = grid.parentWidget();
    auto* box = new ui::TextBox(host);
    box->setObjectName(boxName(n));
    box->setPasteRefused(ui::kAllPasteGestures);
    // Recorded by number so that TxtValor, mirrorBox and mirrorBoxProps can find it.
    boxes_[static_cast<std::size_t>(n)] = box;
    auto* label = new QLabel(QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')), host);
    label->setBuddy(box);
    fieldLabels_[box] = label;
    // The boxes whose label the load writes.
    const std::pair<int, const char*> captioned[] = {
        {507, "lblVentas4"}, {518, "lblCompras30"}, {167, "lblCompras26"}};
    // Only these three labels get names and go into boxLabels_, whose texts setCaptions rewrites
    // after a load.
    for (const auto& [number, name] : captioned)
        if (number == n) {
            label->setObjectName(QString::fromLatin1(name));
            boxLabels_[n] = label;
        }
    const int firstRow = 100; // under the frames and fields each page begins with
    // With three boxes a row, slot 4 gives row 101 and column 2: the label goes in column 2 and
    // the field in column 3.
    const int row = firstRow + slot / kBoxesPerRow;
    int column = 2 * (slot % kBoxesPerRow);
    grid.addWidget(label, row, column);
    QWidget* field = box;
    // Looks for a document-type combo whose number box is n; the first match wins.
    if (const std::optional<Control> combo = [n]() -> std::optional<Control> {
            for (Control c : docTypeCombos())
                if (numberBoxOf(c) == n)
                    return c;
            return std::nullopt;
        }()) {
        // The document number sits beside its type.
        auto* pair = new QWidget(host);
        auto* pairLayout = new QHBoxLayout(pair);
        pairLayout->setContentsMargins(0, 0, 0, 0);
        auto* types = new ui::ComboBox(pair);
        types->setObjectName(QStringLiteral("cmbtipdoc%1").arg(n));
        pairLayout->addWidget(types);
        pairLayout->addWidget(box);
        // The combo is registered under its control, so mirrorControl fills and selects it, and
        // its clicks reach the engine as chooseItem.
        controls_[*combo] = types;
        const Control c = *combo;
        connect(types, &ui::ComboBox::click, this, ui::guarded([this, c, types] {
                    if (!mirroring_)
                        engine_.chooseItem(c, types->ListIndex());
                }));
        field = pair;
    }
    grid.addWidget(field, row, column + 1);

    // Only plain boxes move focus on Enter. In an assisted box, Enter is left to the key filter,
    // which may open the detail form instead.
    box->setEnterMovesOn(!isAssistedBox(n));
    // kept starts at 0, and boxKey always overwrites it with the filter's result. The returned
    // character is what the box keeps.
    box->setKeyPressFilter([this, n](char16_t key) {
        char16_t kept = 0;
        boxKey(n, key, kept);
        return kept;
    });
    // Whether a key-down is allowed depends on the box, on whether the key is Delete, and on
    // whether option 3 of optTipoRenta is chosen in the widget.
    box->setKeyDownFilter([this, n](int key, Qt::KeyboardModifiers) {
        return boxKeyDownAllowed(n, key == Qt::Key_Delete, option(OptionGroup::optTipoRenta).isChosen(3));
    });
    // The comparison skips the write when the engine already holds this text.
    connect(box, &ui::TextBox::change, this, ui::guarded([this, n, box] {
                if (!mirroring_ && engine_.boxes().text(n) != box->text())
                    engine_.typeText(n, box->text());
            }));
    connect(box, &ui::TextBox::gotFocus, this, ui::guarded([this, n] { boxGotFocus(n); }));
    connect(box, &ui::TextBox::lostFocus, this, ui::guarded([this, n] { boxLostFocus(n); }));
    // A double click opens the detail form only for assisted boxes; other boxes ignore it.
    connect(box, &ui::TextBox::doubleClick, this, ui::guarded([this, n] {
                if (isAssistedBox(n))
                    abreDetalle(n);
            }));
}

void Frm7714::buildGrids() {
    // Each grid fills row 0 of its page across all six columns.
    const auto addGrid = [this](Page page, const char* name, std::vector<ui::GridColumn> columns) {
        QWidget* host = pages_[page];
        auto* grid = new ui::BoundGrid(host);
        grid->setObjectName(QString::fromLatin1(name));
        grid->setColumns(std::move(columns));
        auto* layout = static_cast<QGridLayout*>(host->layout());
        layout->addWidget(grid, 0, 0, 1, 2 * kBoxesPerRow);
        return grid;
    };
    const auto addLabel = [this](Page page, const char* name, int row, int column) {
        QWidget* host = pages_[page];
        auto* label = new QLabel(host);
        label->setObjectName(QString::fromLatin1(name));
        static_cast<QGridLayout*>(host->layout())->addWidget(label, row, column);
        return label;
    };
    // Buttons go on row 2 at the given column. autoDefault is off so that Enter inside the dialog
    // does not press them.
    const auto addButton = [this](Page page, Control c, const char* name, const char* caption, int column) {
        QWidget* host = pages_[page];
        auto* button = new QPushButton(QString::fromUtf8(caption), host);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        static_cast<QGridLayout*>(host->layout())->addWidget(button, 2, column);
        controls_[c] = button;
        return button;
    };

    gridDividendos_ = addGrid(Page::Dividendos, "Grid_Dividendos",
                              {{QStringLiteral("num_ruc"), QStringLiteral("RUC"), 1300},
                               {QStringLiteral("des_entpagadora"), QStringLiteral("Razón social"), 3000},
                               {QStringLiteral("fec_retenida"), QStringLiteral("Fecha de pago"), 1200,
                                Qt::AlignLeft | Qt::AlignVCenter, details::payments::fechaMostrada},
                               {QStringLiteral("mto_distribuido"), QStringLiteral("Dividendo Percibido"),
                                1500, Qt::AlignRight | Qt::AlignVCenter},
                               {QStringLiteral("mto_retenido"), QStringLiteral("Retención"), 1200,
                                Qt::AlignRight | Qt::AlignVCenter}});
    // Row 1 holds the count, the two fixed captions and the two totals, which Get_Dividendos
    // fills.
    lblCtdRetenciones_ = addLabel(Page::Dividendos, "LblCtd_Retenciones", 1, 0);
    addLabel(Page::Dividendos, "", 1, 1)->setText(QStringLiteral("Total Dividendo Percibido :"));
    lblTotalDistribuido_ = addLabel(Page::Dividendos, "lblTotal_Distribuido", 1, 2);
    addLabel(Page::Dividendos, "", 1, 3)->setText(QStringLiteral("Total Retención:"));
    lblTotalRetencion_ = addLabel(Page::Dividendos, "LblTotal_Retencion", 1, 4);
    const char* dividendCaptions[] = {"&Nuevo", "&Modificar", "&Eliminar"};
    const Control dividendButtons[] = {Control::CmdDividendos0, Control::CmdDividendos1,
                                       Control::CmdDividendos2};
    // Button i calls dividendos(i): 0 is new, 1 is modify and 2 is delete.
    for (int i = 0; i < 3; ++i) {
        QPushButton* button = addButton(Page::Dividendos, dividendButtons[i],
                                        QStringLiteral("CmdDividendos%1").arg(i).toLatin1().constData(),
                                        dividendCaptions[i], i);
        connect(button, &QPushButton::clicked, this, ui::guarded([this, i] { dividendos(i); }));
    }
    // A double click means modify, and it is refused on a sent return.
    connect(gridDividendos_, &ui::BoundGrid::doubleClick, this, ui::guarded([this] {
                if (!engine_.context().enviada)
                    dividendos(1);
            }));

    gridFideicomisos_ = addGrid(
        Page::Fideicomiso, "TDBGrid1",
        {{QStringLiteral("tip_doc_fiduciario"), QStringLiteral("Tipo Doc. Fiduciario"), 1200},
         {QStringLiteral("num_doc_fiduciario"), QStringLiteral("Num. Doc. Fiduciario"), 1300},
         {QStringLiteral("tip_doc_fideicomitente"), QStringLiteral("Tipo Doc. Fideicomitente"), 1200},
         {QStringLiteral("num_doc_fideicomitente"), QStringLiteral("Número de Doc. Fideicomitente"), 1300},
         {QStringLiteral("tip_patrimonio"), QStringLiteral("Tipo de Patrimonio"), 1000},
         {QStringLiteral("des_tip_patrimonio"), QStringLiteral("Patrimonio"), 2000},
         {QStringLiteral("tip_fideicomiso"), QStringLiteral("Tipo de Fideicomiso"), 1000},
         {QStringLiteral("des_tip_fideicomiso"), QStringLiteral("Descripción tipo de fideicomiso"), 2000},
         {QStringLiteral("mto_saldo"), QStringLiteral("Saldo al 31/12/2006"), 1300,
          Qt::AlignRight | Qt::AlignVCenter}});
    label18_ = addLabel(Page::Fideicomiso, "label18", 1, 0);
    label17_ = addLabel(Page::Fideicomiso, "Label17", 1, 1);
    label17_->setText(QStringLiteral("Total Saldo al 31/12/2006"));
    controls_[Control::LblTotalFid] = addLabel(Page::Fideicomiso, "LblTotalFid", 1, 2);
    const char* trustCaptions[] = {"&Nuevo", "&Modificar", "&Eliminar"};
    const Control trustButtons[] = {Control::cmdFideicomisos3, Control::cmdFideicomisos4,
                                    Control::cmdFideicomisos5};
    // These buttons are named cmdFideicomisos3 to 5 but pass 0 to 2 to fideicomisos.
    for (int i = 0; i < 3; ++i) {
        QPushButton* button = addButton(Page::Fideicomiso, trustButtons[i],
                                        QStringLiteral("cmdFideicomisos%1").arg(i + 3).toLatin1().constData(),
                                        trustCaptions[i], i);
        connect(button, &QPushButton::clicked, this, ui::guarded([this, i] { fideicomisos(i); }));
    }
    connect(gridFideicomisos_, &ui::BoundGrid::doubleClick, this, ui::guarded([this] {
                if (!engine_.context().enviada)
                    fideicomisos(1);
            }));

    gridCondominos_ = addGrid(Page::Alquileres, "dbGridCon",
                              {{QStringLiteral("tip_doc_con"), QStringLiteral("Tipo de Documento"), 1500},
                               {QStringLiteral("num_ruc"), QStringLiteral("Número de Documento"), 2000}});
    // Registered as fraDoc so the engine can enable or disable it; mirrorControl never changes its
    // visibility.
    controls_[Control::fraDoc] = gridCondominos_;
    controls_[Control::lblNumSum] = addLabel(Page::Alquileres, "lblNumSum", 1, 0);
    // lblCompras35 sits on row 3, below the buttons, and gets its text only from setCaptions.
    lblCompras35_ = addLabel(Page::Alquileres, "lblCompras35", 3, 0);
    QPushButton* nuevo = addButton(Page::Alquileres, Control::cmdCondominio0, "cmdCondominio0", "Nuevo", 0);
    QPushButton* eliminar =
        addButton(Page::Alquileres, Control::cmdCondominio1, "cmdCondominio1", "Eliminar", 1);
    connect(nuevo, &QPushButton::clicked, this, ui::guarded([this] { condominoNuevo(); }));
    connect(eliminar, &QPushButton::clicked, this, ui::guarded([this] { condominoEliminar(); }));
}

void Frm7714::buildButtons(QVBoxLayout& layout) {
    auto* row = new QHBoxLayout;
    const char* captions[] = {"V&alidar", "&Grabar", "&Salir", "Archivo personalizado"};
    const Control controls[] = {Control::Cmdgeneral0, Control::Cmdgeneral1, Control::Cmdgeneral2,
                                Control::Cmdgeneral3};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(captions[i]), this);
        button->setObjectName(QStringLiteral("Cmdgeneral%1").arg(i));
        // Without this, a QDialog would press its default button whenever Enter is pressed in a
        // box.
        button->setAutoDefault(false);
        row->addWidget(button);
        cmdgeneral_[static_cast<std::size_t>(i)] = button;
        controls_[controls[i]] = button;
        // Each button calls cmdGeneralClick with its own index.
        connect(button, &QPushButton::clicked, this, ui::guarded([this, i] { cmdGeneralClick(i); }));
    }
    layout.addLayout(row);
}

// ---- Mirroring the engine ---------------------------------------------------------------------

void Frm7714::bindEngine() {
    // These listeners are the only way engine changes reach the form. The box listeners pass the
    // box number; the control and option listeners pass the id that changed.
    engine_.boxes().addTextListener([this](int n) { mirrorBox(n); });
    engine_.boxes().addPropertyListener([this](int n) { mirrorBoxProps(n); });
    engine_.controls().addControlListener([this](Control c) { mirrorControl(c); });
    engine_.controls().addOptionListener([this](OptionGroup g) { mirrorOption(g); });
    engine_.addTableListener([this](const QString& table) {
        // Only a change to the co-owner table, matched without regard to case, reloads a grid;
        // changes to other tables are ignored.
        if (table.compare(QLatin1String("TMP_F7716CONDOMI"), Qt::CaseInsensitive) == 0)
            Get_Condominos();
    });
}

void Frm7714::refresh() {
    // Mirrors every designed box, every control id from 0 to kControlCount - 1 and every option
    // group. The form then matches the engine without waiting for change notices.
    for (const BoxDesign& design : boxDesigns()) {
        mirrorBox(design.number);
        mirrorBoxProps(design.number);
    }
    for (int c = 0; c < kControlCount; ++c)
        mirrorControl(static_cast<Control>(c));
    for (int g = 0; g < kOptionGroupCount; ++g)
        mirrorOption(static_cast<OptionGroup>(g));
    applyTranslations();
    // Without a database, the three grids stay unbound.
    if (engine_.context().database) {
        Get_Dividendos();
        Get_Fideicomiso();
        Get_Condominos();
    }
}

void Frm7714::mirrorBox(int n) {
    ui::TextBox* box = boxes_[static_cast<std::size_t>(n)];
    if (!box || box->text() == engine_.boxes().text(n))
        return;
    // std::exchange keeps the earlier flag, so a mirror call nested in another restores it instead
    // of clearing it. The change signal fired by setText sees mirroring_ and does not call
    // typeText.
    const bool was = std::exchange(mirroring_, true);
    box->setText(engine_.boxes().text(n));
    mirroring_ = was;
}

// Hides or shows a widget together with the label recorded for it in fieldLabels_, if there is
// one.
void Frm7714::setVisibleWithLabel(QWidget& widget, bool visible) {
    widget.setVisible(visible);
    if (const auto found = fieldLabels_.find(&widget); found != fieldLabels_.end())
        found->second->setVisible(visible);
}

void Frm7714::mirrorBoxProps(int n) {
    ui::TextBox* box = boxes_[static_cast<std::size_t>(n)];
    if (!box)
        return;
    const BoxModel& m = engine_.boxes();
    box->setEnabled(m.enabled(n));
    // A box no key may erase is read-only to the editing commands too (cut, undo, the context
    // menu): an assisted box keeps what its detail form wrote, and the view of a sent return
    // keeps what was sent. Keys still reach the filters, so Enter or a digit opens the detail.
    const bool erasable =
        !isAssistedBox(n) ||
        boxKeyDownAllowed(n, true, engine_.controls().isChosen(OptionGroup::optTipoRenta, 3));
    box->setLocked(m.locked(n) || engine_.context().enviada || !erasable);
    setVisibleWithLabel(*box, m.visible(n));
    // While the box has focus, boxGotFocus has already set its editing length, so the engine's
    // length is applied only to boxes without focus.
    if (!box->hasFocus())
        box->setMaxLength(m.maxLength(n));
    QPalette palette = box->palette();
    // Only the base (background) colour is taken from the engine; the rest of the palette stays as
    // it was.
    palette.setColor(QPalette::Base, colourOf(m.backColor(n), palette));
    box->setPalette(palette);
}

void Frm7714::mirrorControl(Control c) {
    const ControlProps& p = engine_.controls()[c];
    const bool was = std::exchange(mirroring_, true);
    // tab7736 carries the selected tab in value. tab7736Tab0..Tab4 each carry one tab's enabled
    // flag, with tab index = control - tab7736Tab0, so tab7736Tab2 enables tab 2.
    if (c == Control::tab7736) {
        if (tab7736_->currentIndex() != p.value)
            tab7736_->setCurrentIndex(p.value);
    } else if (c >= Control::tab7736Tab0 && c <= Control::tab7736Tab4) {
        tab7736_->setTabEnabled(static_cast<int>(c) - static_cast<int>(Control::tab7736Tab0), p.enabled);
    } else if (QWidget* widget = control(c)) {
        widget->setEnabled(p.enabled);
        if (c != Control::fraDoc)
            setVisibleWithLabel(*widget, p.visible);
        // A combo's items are rebuilt only when the engine's list differs. Its index is set only
        // when it differs and is below the item count.
        if (auto* combo = qobject_cast<ui::ComboBox*>(widget)) {
            QStringList current;
            for (int i = 0; i < combo->ListCount(); ++i)
                current << combo->List(i);
            if (current != p.items) {
                combo->Clear();
                for (const QString& item : p.items)
                    combo->AddItem(item);
            }
            if (combo->ListIndex() != p.listIndex && p.listIndex < combo->ListCount())
                combo->setListIndex(p.listIndex);
        } else if (auto* box = qobject_cast<ui::TextBox*>(widget)) {
            if (box->text() != p.text)
                box->setText(p.text);
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(p.text);
        } else if (c == Control::hsDeuda && p.value >= 1) {
            hsDeuda_->setValue(p.value);
        }
    }
    mirroring_ = was;
}

void Frm7714::mirrorOption(OptionGroup g) {
    const auto found = options_.find(g);
    if (found == options_.end())
        return;
    ui::OptionGroup& group = *found->second;
    const OptionGroupState& state = engine_.controls().option(g);
    const bool was = std::exchange(mirroring_, true);
    // A group with nothing chosen is passed -1.
    group.choose(state.chosen.value_or(-1));
    if (g == OptionGroup::optTipoRenta)
        mirrorBoxProps(115); // with both income types box 115 may be erased
    // Each option's enabled flag is read from state.enabled at that option's own index.
    for (const OptionGroupDesign& design : optionGroupDesigns())
        if (design.group == g)
            for (const OptionDesign& o : design.options)
                group.option(o.index)->setEnabled(state.enabled[static_cast<std::size_t>(o.index)]);
    mirroring_ = was;
}

// ---- Box entry ----------------------------------------------------------------------------------

void Frm7714::boxGotFocus(int n) {
    // The engine is told first. The box then gets its editing length, and if the editing form of
    // the text differs from what the engine holds, the engine loads that form; the mirror listener
    // then puts it in the box.
    engine_.focusBox(n);
    ui::TextBox& box = TxtValor(n);
    box.setMaxLength(focusedMaxLength(n, box.maxLength()));
    const QString editing = editingText(n, engine_.boxes().text(n));
    if (editing != engine_.boxes().text(n))
        engine_.loadText(n, editing);
}

void Frm7714::boxLostFocus(int n) {
    // Reverses boxGotFocus: first the length, then the display form of the text, and only then
    // leaveBox, so the engine leaves a box that holds its display text.
    ui::TextBox& box = TxtValor(n);
    box.setMaxLength(leftMaxLength(n, box.maxLength()));
    const QString shown = displayText(n, engine_.boxes().text(n));
    if (shown != engine_.boxes().text(n))
        engine_.loadText(n, shown);
    engine_.leaveBox(n);
}

void Frm7714::boxKey(int n, char16_t key, char16_t& kept) {
    // Every key press marks the form as modified, even one the filter drops.
    engine_.setModificado(true);
    QString docTypeItem;
    // The filter receives the text of the box's document-type combo; for a box without such a
    // combo it stays an empty QString.
    for (Control c : docTypeCombos())
        if (numberBoxOf(c) == n)
            docTypeItem = engine_.controls().text(c);
    // The filter decides both which character is kept and whether the detail form opens.
    const KeyOutcome out = filterBoxKey(n, key, docTypeItem);
    kept = out.key;
    if (out.openDetail)
        abreDetalle(n);
}

void Frm7714::abreDetalle(int n) {
    // Boxes without a row in the dispatch table have no detail form, so nothing happens for them.
    const std::optional<DetailOpener> open = detailFormOf(n);
    if (!open)
        return;
    (*open)(DetailCall{engine_, n, engine_.context().enviada, today_});
}

// ---- Tabs ---------------------------------------------------------------------------------------

void Frm7714::tabClick(int previousTab) {
    // While the engine is moving the tab, only the help topic follows it.
    if (mirroring_) {
        showHelpTopic();
        return;
    }
    // The new tab is stored first, so the engine holds it even if the check below fails.
    engine_.controls().setValue(Control::tab7736, tab7736_->currentIndex());
    // Leaving tab 0 on a return not yet sent runs the identification check. On failure, the
    // control named by the result gets focus if it was built, and the help topic is not updated.
    if (!engine_.context().enviada && previousTab == 0) {
        ShellPrompts prompts(captionFrm7714());
        const validation::IdentResult result = validation::ValIdent(engine_, QStringLiteral("1"), prompts);
        if (!result.ok) {
            if (result.focus)
                if (QWidget* widget = control(*result.focus))
                    widget->setFocus();
            return;
        }
        // After the check passes, some choices become fixed: both optSom options are disabled once
        // option 1 is chosen, fraTipoRenta is disabled when OptRectifica option 0 is chosen, and
        // CmbRuc is disabled when the operation is 1. All of this goes through the engine, whose
        // listeners update the widgets.
        FormControls& c = engine_.controls();
        if (c.isChosen(OptionGroup::optSom, 1)) {
            c.setOptionEnabled(OptionGroup::optSom, 0, false);
            c.setOptionEnabled(OptionGroup::optSom, 1, false);
        }
        if (c.isChosen(OptionGroup::OptRectifica, 0))
            c.setEnabled(Control::fraTipoRenta, false);
        if (engine_.context().operacion == 1)
            c.setEnabled(Control::CmbRuc, false);
    }
    showHelpTopic();
}

void Frm7714::showHelpTopic() {
    // Tab 4 holds the inner tabs, so its help topic comes from sstab3Design at the inner index,
    // clamped to 0 when no inner tab is current. An outer index of -1 leaves helpContextId_
    // unchanged.
    const int tab = tab7736_->currentIndex();
    if (tab == 4)
        helpContextId_ =
            sstab3Design()[static_cast<std::size_t>(std::max(0, sstab3_->currentIndex()))].helpTopic;
    else if (tab >= 0)
        helpContextId_ = tab7736Design()[static_cast<std::size_t>(tab)].helpTopic;
}

// ---- Command buttons ------------------------------------------------------------------------------

void Frm7714::cmdGeneralClick(int index) {
    switch (index) {
    case 0: {
        // The check receives a callback that shows the inconsistency report at the given path,
        // with this form as its parent.
        validation::Entorno entorno;
        entorno.muestraInconsistencias = [this](const QString& path) {
            printing::MuestraInconsistencias(path, this);
        };
        validation::ValidaTodo(engine_, QStringLiteral("0"), entorno);
        break;
    }
    case 1:
        grabar();
        break;
    case 2:
        salir();
        break;
    default:
        // The import of the personalized file is still to come.
        break;
    }
}

bool Frm7714::grabar() {
    // With no save_ set, the user is told and false is returned, so salir keeps the dialog open.
    // Otherwise save_'s result is returned.
    if (!save_) {
        // The one place that stands in for the save until it exists.
        ask(QStringLiteral("La grabación de la declaración aún no está disponible."), captionFrm7714(),
            ui::Icon::Information, ui::Buttons::Ok, 1);
        return false;
    }
    return save_(*this);
}

void Frm7714::salir() {
    // On a sent return, only a changed order number is offered for saving. Answering No, or having
    // no change, closes without saving.
    if (engine_.context().enviada) {
        if (app::gbCambioOrden) {
            if (ask(QStringLiteral(" El número de orden ha cambiado. ¿Desea guardar los cambios?"),
                    captionFrm7714(), ui::Icon::Question, ui::Buttons::YesNo, 1) == ui::Answer::Yes) {
                const QString orden = engine_.controls().text(Control::txtOrden);
                // An order number under 8 characters stops the exit with a message before the
                // check digit is tested; a 7-character number is refused even with a matching
                // digit. The dialog stays open.
                if (orden.size() < 8) {
                    ask(QStringLiteral("El número de orden es incorrecto"), captionFrm7714(),
                        ui::Icon::Critical, ui::Buttons::Ok, 1);
                    return;
                }
                if (!app::ValidaVerificador(app::gsControl, orden,
                                            engine_.controls().text(Control::txtVerifica))) {
                    ask(QStringLiteral("Dígito verificador incorrecto"), captionFrm7714(), ui::Icon::Critical,
                        ui::Buttons::Ok, 1);
                    return;
                }
                if (!grabar())
                    return;
            }
        }
        accept();
        return;
    }
    // A modified unsent form asks Yes, No or Cancel. Cancel keeps the dialog open, Yes closes only
    // when grabar succeeds, and No closes without saving.
    if (engine_.modificado()) {
        const ui::Answer answer =
            ask(QStringLiteral("¿El formulario ha sido modificado, desea guardar los cambios?"),
                captionFrm7714(), ui::Icon::Question, ui::Buttons::YesNoCancel, 1);
        if (answer == ui::Answer::Cancel)
            return;
        if (answer == ui::Answer::Yes && !grabar())
            return;
    }
    accept();
}

// ---- Grids -----------------------------------------------------------------------------------------

namespace {

using details::income::grids::GridContext;
using details::income::grids::Modo;

// The chosen row of a grid as its dialog takes it: the stored values, not the texts shown.
std::optional<details::income::grids::StoredRow> filaActual(const ui::BoundGrid& grid) {
    // No current row gives no stored row. Callers then skip the action or pass the empty optional
    // on.
    if (grid.currentRow() < 0)
        return std::nullopt;
    return details::income::grids::filaDe(grid.rows().recordset(), grid.currentRow());
}

// Turns the engine's code and text pairs, in their order, into the mapping a grid column uses to
// show a text for each stored code.
ui::DisplayText translation(const std::vector<CodeText>& codes) {
    ui::ValueList items;
    items.reserve(codes.size());
    for (const CodeText& code : codes)
        items.emplace_back(code.value, code.text);
    return ui::translate(std::move(items));
}

void noRows(const char* text) {
    ask(QString::fromUtf8(text), captionFrm7714(), ui::Icon::Critical, ui::Buttons::Ok, 1);
}

} // namespace

// In the trust grid, columns 0 and 2 hold document types, column 4 patrimony types and column 6
// trust types. In the co-owner grid, column 0 holds document types.
void Frm7714::applyTranslations() {
    const GridTranslations& t = engine_.gridTranslations();
    gridFideicomisos_->setColumnDisplay(0, translation(t.documentTypes));
    gridFideicomisos_->setColumnDisplay(2, translation(t.documentTypes));
    gridFideicomisos_->setColumnDisplay(4, translation(t.patrimonyTypes));
    gridFideicomisos_->setColumnDisplay(6, translation(t.trustTypes));
    gridCondominos_->setColumnDisplay(0, translation(t.documentTypes));
}

void Frm7714::setCaptions(const LoadCaptions& captions) {
    // Only the three captioned boxes have labels in boxLabels_. An empty caption keeps the
    // existing text; column 8 of the trust grid is the balance column.
    const std::pair<int, const QString*> boxes[] = {
        {507, &captions.lblVentas4}, {518, &captions.lblCompras30}, {167, &captions.lblCompras26}};
    for (const auto& [n, text] : boxes)
        if (const auto found = boxLabels_.find(n); found != boxLabels_.end() && !text->isEmpty())
            found->second->setText(*text);
    if (!captions.lblCompras35.isEmpty())
        lblCompras35_->setText(captions.lblCompras35);
    if (!captions.Label17.isEmpty())
        label17_->setText(captions.Label17);
    if (!captions.saldoColumn.isEmpty())
        gridFideicomisos_->setColumnCaption(8, captions.saldoColumn);
}

void Frm7714::Get_Dividendos() {
    // Rebinds the grid to a fresh query of the dividend table, then recomputes the count and total
    // labels.
    gridDividendos_->bind(*engine_.context().database, QStringLiteral(" SELECT *  FROM TMP_F7712DIVID "));
    const details::income::grids::EtiquetasDividendos labels =
        details::income::grids::Cuenta_y_Suma_Dividendos();
    lblCtdRetenciones_->setText(labels.cantidad);
    lblTotalDistribuido_->setText(labels.distribuido);
    lblTotalRetencion_->setText(labels.retencion);
}

void Frm7714::Get_Fideicomiso() {
    gridFideicomisos_->bind(*engine_.context().database, QStringLiteral(" SELECT *  FROM TMP_F7716FIDEI "));
    const details::income::grids::EtiquetasFideicomiso labels =
        details::income::grids::Cuenta_y_Suma_Fideicomiso7716();
    label18_->setText(labels.cantidad);
    // The count goes straight to its label. The total goes through the engine's LblTotalFid
    // control, whose listener then updates the label.
    engine_.controls().setText(Control::LblTotalFid, labels.total);
}

void Frm7714::Get_Condominos() {
    gridCondominos_->bind(*engine_.context().database, QStringLiteral(" SELECT *  FROM TMP_F7716CONDOMI "));
    // The co-owner count goes through the engine as well, so the mirrored lblNumSum label shows
    // it.
    engine_.controls().setText(Control::lblNumSum, details::income::grids::Cuenta_condomino());
}

// CmdDividendos(index): "&Nuevo", "&Modificar" (also the double click), "&Eliminar"; box 118 takes
// the distributed total at the end of each.
void Frm7714::dividendos(int index) {
    // Each dialog receives the engine, a way to refresh this grid and, when one is set, the form's
    // date.
    GridContext context;
    context.engine = &engine_;
    context.refrescaGrid = [this] { Get_Dividendos(); };
    if (today_)
        context.today = today_;
    if (index == 0) {
        details::income::grids::abreFrmRetenciones(context);
        Get_Dividendos();
    } else if (gridDividendos_->rowCount() == 0) {
        if (index == 1) {
            noRows("No existen registros para modificar");
        } else {
            noRows("No existen registros para eliminar");
            control(Control::CmdDividendos0)->setFocus();
        }
    } else if (index == 1) {
        // The selected row is remembered and restored after the reload while it is still in range.
        // Modifying row 3 of 5 selects row 3 again unless fewer than 4 rows remain.
        const int position = gridDividendos_->currentRow();
        context.modo = Modo::Modifica;
        context.fila = filaActual(*gridDividendos_);
        details::income::grids::abreFrmRetenciones(context);
        Get_Dividendos();
        if (position >= 0 && position < gridDividendos_->rowCount())
            gridDividendos_->setCurrentRow(position);
    } else if (const auto fila = filaActual(*gridDividendos_)) {
        details::income::grids::Eliminar_Dividendos(engine_, *fila);
        Get_Dividendos();
    }
    // Runs after every branch, refusals included.
    details::income::grids::escribeCasilla118(engine_);
}

// cmdFideicomisos(3 + index): "&Nuevo", "&Modificar" (also the double click), "&Eliminar".
void Frm7714::fideicomisos(int index) {
    GridContext context;
    context.engine = &engine_;
    context.refrescaGrid = [this] { Get_Fideicomiso(); };
    if (today_)
        context.today = today_;
    // Unlike dividendos, this writes no box. An empty grid returns early, modify reloads and
    // returns itself, and new and delete both reach the reload at the end.
    if (index == 0) {
        details::income::grids::abreFrmFide7716(context);
    } else if (gridFideicomisos_->rowCount() == 0) {
        noRows(index == 1 ? "No existen registros para modificar" : "No existen registros para eliminar");
        return;
    } else if (index == 1) {
        const int position = gridFideicomisos_->currentRow();
        context.modo = Modo::Modifica;
        context.fila = filaActual(*gridFideicomisos_);
        details::income::grids::abreFrmFide7716(context);
        Get_Fideicomiso();
        if (position >= 0 && position < gridFideicomisos_->rowCount())
            gridFideicomisos_->setCurrentRow(position);
        return;
    } else if (const auto fila = filaActual(*gridFideicomisos_)) {
        details::income::grids::Eliminar_Fideicomiso(engine_, *fila);
    }
    Get_Fideicomiso();
}

// cmdCondominio(0) "Nuevo": the co-owner dialog (refused with 50 stored); it refreshes the grid
// after each co-owner, and the grid shows the rows once more when it closes.
void Frm7714::condominoNuevo() {
    GridContext context;
    context.engine = &engine_;
    context.refrescaGrid = [this] { Get_Condominos(); };
    details::income::grids::abrefrmCondominio(context, captionFrm7714());
    Get_Condominos();
}

// cmdCondominio(1) "Eliminar".
void Frm7714::condominoEliminar() {
    // When eliminaCondomino returns false, focus goes back to the grid. The grid is reloaded
    // either way.
    if (!details::income::grids::eliminaCondomino(engine_, filaActual(*gridCondominos_), captionFrm7714()))
        gridCondominos_->setFocus();
    Get_Condominos();
}

} // namespace returnform::window
