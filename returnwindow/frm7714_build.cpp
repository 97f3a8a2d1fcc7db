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

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace returnform::window {

using detail::guardedIndex;
using detail::kBoxesPerRow;

namespace {

QString boxName(int n) {
    return QStringLiteral("TxtValor%1").arg(n, 3, 10, QLatin1Char('0'));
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

// Where the identification controls sit; the document-type combos sit beside their boxes.
struct ControlPlace {
    Control control;
    const char* name;
    const char* label; // UTF-8; "" for none
    Page page;
};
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

// ---- Building -------------------------------------------------------------------------------

void Frm7714::build() {
    auto* layout = new QVBoxLayout(this);
    tab7736_ = new ui::TabControl(this);
    tab7736_->setObjectName(QStringLiteral("tab7736"));
    layout->addWidget(tab7736_, 1);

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
    hsDeuda_->setRange(1, 2);
    hsDeuda_->setPageStep(1);
    deudaLayout->addWidget(hsDeuda_);
    controls_[Control::hsDeuda] = hsDeuda_;
    tab7736_->addTab(deuda, QString::fromUtf8(tabs[3].caption));

    sstab3_ = new ui::TabControl(tab7736_);
    sstab3_->setObjectName(QStringLiteral("SSTab3"));
    const auto inner = sstab3Design();
    const Page innerPages[] = {Page::DatosContri, Page::OtrosIngresos, Page::Alquileres, Page::Fideicomiso,
                               Page::Dividendos};
    for (std::size_t i = 0; i < inner.size(); ++i)
        addPage(*sstab3_, innerPages[i], inner[i].caption);
    tab7736_->addTab(sstab3_, QString::fromUtf8(tabs[4].caption));

    buildIdentification(*pages_[Page::Identificacion]);
    for (const OptionGroupDesign& design : optionGroupDesigns()) {
        QWidget* page = pages_[design.page];
        auto* frame = new QGroupBox(QString::fromUtf8(design.frame), page);
        frame->setObjectName(QString::fromLatin1(design.name) + QStringLiteral("Frame"));
        auto* frameLayout = new QHBoxLayout(frame);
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
        grid->addWidget(frame, grid->rowCount(), 0, 1, 2 * kBoxesPerRow);
        options_[design.group] = group;
        const OptionGroup g = design.group;
        connect(group, &ui::OptionGroup::click, this, guardedIndex([this, g](int index) {
                    if (!mirroring_)
                        engine_.choose(g, index);
                }));
        if (g == OptionGroup::optTipoRenta)
            controls_[Control::fraTipoRenta] = frame;
        else if (g == OptionGroup::optPor)
            controls_[Control::fraTipo] = frame;
        else if (g == OptionGroup::optCondomino)
            controls_[Control::fraCondominios] = frame;
        else if (g == OptionGroup::OptElabora)
            controls_[Control::FraLegal] = frame;
    }

    std::map<Page, int> placed;
    for (const BoxDesign& design : boxDesigns()) {
        const Page page = pageOfBox(design.number);
        buildBox(design.number, *static_cast<QGridLayout*>(pages_[page]->layout()), placed[page]++);
    }
    // How the amount to pay is paid, under the boxes of the amount to pay.
    auto* pago =
        new controls::FormaDePagoView(engine_.FormaDePagoZEP1(), bancosDePago(), pages_[Page::Deuda3]);
    auto* deuda3 = static_cast<QGridLayout*>(pages_[Page::Deuda3]->layout());
    deuda3->addWidget(pago, deuda3->rowCount(), 0, 1, 2 * kBoxesPerRow);
    for (auto& [page, widget] : pages_)
        if (auto* grid = qobject_cast<QGridLayout*>(widget->layout()))
            grid->setRowStretch(grid->rowCount(), 1);
    buildGrids();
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
}

void Frm7714::buildIdentification(QWidget& page) {
    for (const ControlPlace& place : kIdentControls) {
        QWidget* host = pages_[place.page];
        auto* grid = static_cast<QGridLayout*>(host->layout());
        QWidget* widget = nullptr;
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
    txtOrden->setKeyPressFilter([this, txtVerifica](char16_t key) {
        engine_.context().cambioOrden = true;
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
    QWidget* host = grid.parentWidget();
    auto* box = new ui::TextBox(host);
    box->setObjectName(boxName(n));
    box->setPasteRefused(ui::kAllPasteGestures);
    boxes_[static_cast<std::size_t>(n)] = box;
    auto* label = new QLabel(QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')), host);
    label->setBuddy(box);
    fieldLabels_[box] = label;
    // The boxes whose label the load writes.
    const std::pair<int, const char*> captioned[] = {
        {507, "lblVentas4"}, {518, "lblCompras30"}, {167, "lblCompras26"}};
    for (const auto& [number, name] : captioned)
        if (number == n) {
            label->setObjectName(QString::fromLatin1(name));
            boxLabels_[n] = label;
        }
    const int firstRow = 100; // under the frames and fields each page begins with
    const int row = firstRow + slot / kBoxesPerRow;
    int column = 2 * (slot % kBoxesPerRow);
    grid.addWidget(label, row, column);
    QWidget* field = box;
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
        controls_[*combo] = types;
        const Control c = *combo;
        connect(types, &ui::ComboBox::click, this, ui::guarded([this, c, types] {
                    if (!mirroring_)
                        engine_.chooseItem(c, types->ListIndex());
                }));
        field = pair;
    }
    grid.addWidget(field, row, column + 1);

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

} // namespace returnform::window
