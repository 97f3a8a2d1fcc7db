/*
 * Builds the inputs that the detail windows share: period, date, order and amount boxes, and
 * document-type lists. It also provides helpers that copy model values into widgets only on
 * change, and that close the form or move the focus after "&Aceptar".
 */
#include "details/common/windows/detail_widgets.h"

#include "app/combo_items.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/focus_move.h"
#include "platform/ui/masked_edit.h"
#include "platform/validation/validacion.h"

namespace details {

ui::MaskedEdit* cajaPeriodo(QWidget* parent, const QString& periodo) {
    auto* box = new ui::MaskedEdit(parent);
    box->setObjectName(QStringLiteral("MkePeriodo"));
    // Each character of the fixed part is escaped with a backslash so the mask shows it as a
    // literal. A four-character period gives "##/" followed by four escaped characters, so only
    // the month is typed.
    QString fixed;
    for (const QChar c : periodo)
        fixed += QLatin1Char('\\') + c;
    box->setMask(QStringLiteral("##/") + fixed);
    box->setEnterMovesOn(true);
    return box;
}

ui::MaskedEdit* cajaFecha(QWidget* parent) {
    auto* box = new ui::MaskedEdit(parent);
    box->setObjectName(QStringLiteral("MskFecPag"));
    box->setMask(QString::fromLatin1(ui::MaskedEdit::kDateMask));
    box->setEnterMovesOn(true);
    return box;
}

ui::TextBox* cajaOrden(QWidget* parent) {
    auto* box = new ui::TextBox(parent);
    box->setObjectName(QStringLiteral("txtOrden"));
    box->setMaxLength(10);
    box->setPasteRefused(ui::kAllPasteGestures);
    // Letters are made capitals before the numeric filter sees them.
    box->setKeyPressFilter(filtroConMayusculas(
        [](char16_t key) { return validation::cValidacion().FiltraTeclaNumero(key, false, 0, 0); }));
    return box;
}

ui::KeyPressFilter filtroConMayusculas(std::function<char16_t(char16_t)> luego) {
    return [luego = std::move(luego)](char16_t key) -> char16_t {
        key = validation::cValidacion().FiltraTeclaMayuscula(key);
        // Enter is checked after the capitals conversion; it moves the focus and never reaches
        // luego.
        if (key == ui::kKeyEnter) {
            ui::moveFocusOn();
            return 0;
        }
        return luego(key);
    };
}

void llenaTiposDoc(ui::ComboBox& combo, const std::vector<app::ComboItem>& items) {
    combo.setShownText(app::TextoVisibleTipoDoc);
    // The chosen type reads whole in the box.
    combo.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const app::ComboItem& item : items)
        combo.AddItem(item.text, item.code);
}

void ponTexto(ui::TextBox* box, const QString& text) {
    // Skipping an equal text avoids resetting the box and its caret while the user is typing in
    // it.
    if (box->text() != text)
        box->setText(text);
}

void eligeCodigo(ui::ComboBox* combo, const QString& code) {
    // The last item with a matching code wins; with no match the index stays -1, which leaves
    // nothing chosen.
    int index = -1;
    for (int i = 0; i < combo->ListCount(); ++i) {
        if (combo->ItemCode(i) == code)
            index = i;
    }
    // The index is set only when it differs, so an unchanged choice does not set it again.
    if (combo->ListIndex() != index)
        combo->setListIndex(index);
}

} // namespace details

#include "details/common/row_store.h"
#include "details/common/windows/amount_edit.h"
#include "platform/ui/form_builder.h"

#include <QDialog>
#include <QPushButton>

namespace details {

std::array<QPushButton*, 2> botonesAceptarSalir(ui::FormDialog* form, QBoxLayout* layout,
                                                const QString& prefix) {
    const auto buttons =
        ui::buttonRow<2>(form, layout, prefix, {QStringLiteral("&Aceptar"), QStringLiteral("&Salir")}, true);
    form->setExitButton(buttons[1]);
    return buttons;
}

void enfocaSiPuede(QWidget* campo) {
    if (campo && campo->isEnabled())
        campo->setFocus();
}

void trasAceptar(QDialog& form, Resultado r, QWidget* campo) {
    // Any other result (Rechazado or Grabado) keeps the form open and moves the focus to campo.
    if (r == Resultado::Cerrar)
        form.done(QDialog::Accepted);
    else
        enfocaSiPuede(campo);
}

ui::TextBox* cajaMonto(QWidget* parent, const QString& name, const AmountBoxRules& rules) {
    auto* box = new ui::TextBox(parent);
    box->setObjectName(name);
    enlazaMonto(*box, rules);
    return box;
}

} // namespace details
