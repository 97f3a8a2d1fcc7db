#include "platform/ui/option_group.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/window_room.h"
#include "returnwindow/form_layout.h"
#include "returnwindow/frm7714.h"
#include "returnwindow/frm7714_support.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

namespace returnform::window {

using detail::guardedIndex;
using detail::Widths;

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

    buildIdentification(pageLayout(Page::Identificacion));
    buildIncomePages();
    buildDatosContri();
    buildOtrosIngresos();
    buildAlquileres();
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
    else if (g == OptionGroup::optSom)
        controls_[Control::Frame5] = frame;
    return frame;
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

// As large as its pages want, within the room its screen leaves it; what does not fit scrolls.
// Across, the pages come first: a page that scrolled sideways would cut the columns at its rows'
// ends.
void Frm7714::sizeToScreen() {
    QSize wanted(0, 0);
    for (const auto& [page, widget] : pages_) {
        // A page never shown keeps the sizes its nested grids had while it was being built.
        if (QLayout* layout = widget->layout()) {
            layout->invalidate();
            layout->activate();
        }
        wanted = wanted.expandedTo(widget->sizeHint());
    }
    wanted += QSize(80, 160); // the tab strips, the scroll bar, the buttons
    // Every tab of the strip in sight.
    wanted = wanted.expandedTo(QSize(tab7736_->tabBar()->sizeHint().width() + 40, 640));
    resize(wanted.boundedTo(ui::roomOnScreen(*this)));
}

} // namespace returnform::window
