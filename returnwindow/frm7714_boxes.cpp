#include "platform/ui/combo_box.h"
#include "platform/ui/option_group.h"
#include "platform/ui/text_box.h"
#include "returnform/box_entry.h"
#include "returnwindow/frm7714.h"
#include "returnwindow/frm7714_support.h"

#include <QHBoxLayout>
#include <QLabel>

// The boxes of the return form, each built and placed from its row of the box catalogue.
namespace returnform::window {

using detail::captionLabel;
using detail::Widths;

namespace {

QString boxName(int n) {
    return QStringLiteral("TxtValor%1").arg(n, 3, 10, QLatin1Char('0'));
}

QString boxNumber(int n) {
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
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

} // namespace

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
        const int length = info.maxLength > 0 ? info.maxLength + 1 : 16;
        box->setMinimumWidth(info.format == Format::Name ? widths.capitals(length) : widths.chars(length));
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
                    engine_.editText(n, box->text());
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
            // As wide as its longest type name: the chosen type reads whole.
            types->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            controls_[*combo] = types;
            const Control c = *combo;
            connect(types, &ui::ComboBox::click, this, ui::guarded([this, c, types] {
                        if (!mirroring_)
                            engine_.chooseItem(c, types->ListIndex());
                    }));
            grid.addWidget(types, row, cells.combo);
            // Tab reaches the type before its number, as the row reads: the number takes the
            // digits the chosen type allows.
            QWidget::setTabOrder(types, &box);
        }
        if (n == 167) {
            grid167_ = &grid;
            pair167_ = pair;
        }
    }
}

// Box 167 and its number stand in the column the income type gives it.
void Frm7714::place167() {
    if (!grid167_)
        return;
    const int wanted = cellsOf(engine_.boxes().column(167)).box;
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

} // namespace returnform::window
