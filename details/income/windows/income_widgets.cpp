#include "details/income/windows/income_widgets.h"

#include "details/common/amounts.h"
#include "details/common/windows/amount_edit.h"
#include "details/common/windows/detail_widgets.h"
#include "details/income/entry_rules.h"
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
#include <algorithm>

namespace details::income {

// A text box of these forms: Enter moves on.
ui::TextBox* texto(QWidget* parent, const char* name, int maxLength) {
    auto* box = ui::textBox(parent, QString::fromLatin1(name), maxLength);
    box->setEnterMovesOn(true);
    return box;
}

// A masked field written by code: typing starts at its first position, as in a field just entered.
void escribeMascara(ui::MaskedEdit* box, const QString& text) {
    box->setText(text);
    box->setCursorPosition(0);
}

ui::MaskedEdit* mascara(QWidget* parent, const char* name, const QString& mask) {
    auto* box = new ui::MaskedEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMask(mask);
    return box;
}

// A key filter that takes Enter itself: moves on when `enter` allows it, and drops the key.
void reservaAncho(QLabel* label, const QStringList& textos) {
    int widest = 0;
    for (const QString& text : textos)
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(text));
    label->setMinimumWidth(widest);
}

ui::KeyPressFilter conEnter(std::function<bool()> enter, std::function<char16_t(char16_t)> luego) {
    return [enter = std::move(enter), luego = std::move(luego)](char16_t key) -> char16_t {
        if (key == ui::kKeyEnter) {
            if (enter())
                ui::moveFocusOn();
            return 0;
        }
        return luego(key);
    };
}

} // namespace details::income
