/*
 * Attaches the amount rules from amounts.h to a text box. On focus the text becomes a plain number
 * with a 13-character limit; on leaving it gets its separators again with a limit of 16. Every
 * change may be corrected by the rules, and each key goes through a filter.
 */
#include "details/common/windows/amount_edit.h"

#include "platform/ui/application.h"
#include "platform/ui/focus_move.h"
#include "platform/ui/locked_field.h"

#include <QObject>

namespace details {

void enlazaMonto(ui::TextBox& box, const AmountBoxRules& rules) {
    box.setAlignment(Qt::AlignRight);
    box.setPasteRefused(ui::kAllPasteGestures);
    box.setMaxLength(16);
    box.setSelectOnEntry(true);
    // A computed amount (a payment's total) is disabled yet read.
    ui::keepDisabledTextDark(box);
    QObject::connect(&box, &ui::TextBox::gotFocus, &box, ui::guarded([&box, rules] {
        box.setMaxLength(13);
        box.setText(textoAlEntrar(box.text(), rules));
    }));
    QObject::connect(&box, &ui::TextBox::lostFocus, &box, ui::guarded([&box] {
        box.setText(textoAlSalir(box.text()));
        box.setMaxLength(16);
    }));
    QObject::connect(&box, &ui::TextBox::change, &box, ui::guarded([&box, rules] {
        if (const auto fixed = correccionAlCambiar(box.text(), rules)) {
            box.setText(*fixed);
            // After the rules rewrite the text, the caret is placed at position 2.
            box.setCursorPosition(2);
        }
    }));
    // Enter is always consumed (0 is returned); focus moves on only when enterAvanza accepts the
    // current text. Any other key is passed, replaced or dropped by teclaMonto.
    box.setKeyPressFilter([&box, rules](char16_t key) -> char16_t {
        if (key == ui::kKeyEnter) {
            if (enterAvanza(box.text(), rules))
                ui::moveFocusOn();
            return 0;
        }
        return teclaMonto(box.text(), key);
    });
}

} // namespace details
