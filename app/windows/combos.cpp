/*
 * Fills and sizes combo boxes from item lists built elsewhere, adding items in order through
 * AgregaItems. LlenaComboParam and LlenaComboContribuyentes append to what the combo already
 * holds; the other fill helpers clear it first. The last functions select an item by a code prefix
 * and size the drop-down list by character count.
 */
#include "app/windows/combos.h"

#include "app/taxpayers.h"
#include "platform/text/vb_string.h"

#include <QWidget>
#include <algorithm>

namespace app {

void AgregaItems(ui::ComboBox& combo, const std::vector<ComboItem>& items) {
    for (const ComboItem& item : items)
        combo.AddItem(item.text, item.code);
}

void LlenaComboParam(ui::ComboBox& combo, const QString& numero, const QString& pattern, int length,
                     int start) {
    AgregaItems(combo, ItemsComboParam(numero, pattern, length, start));
}

void LlenaComboParamCodigo(ui::ComboBox& combo, const QString& numero, const QString& pattern, int length,
                           int start, bool blankFirst, std::optional<int> flagPosition) {
    const std::vector<ComboItem> items =
        ItemsComboParamCodigo(numero, pattern, length, start, blankFirst, flagPosition);
    // The combo is cleared only after the items are built, so an exception from the builder leaves
    // the old items in place.
    combo.Clear();
    AgregaItems(combo, items);
}

void LlenaComboParamDesc(ui::ComboBox& combo, const QString& numero, const QString& pattern, int length,
                         int start, bool blankFirst) {
    const std::vector<ComboItem> items = ItemsComboParamDesc(numero, pattern, length, start, blankFirst);
    combo.Clear();
    AgregaItems(combo, items);
}

void LlenaComboTipoDoc(ui::ComboBox& combo, int usagePosition, bool blankFirst) {
    const std::vector<ComboItem> items = ItemsComboTipoDoc(usagePosition, blankFirst);
    combo.Clear();
    AgregaItems(combo, items);
}

void LlenaComboContribuyentes(ui::ComboBox& combo) {
    AgregaItems(combo, ItemsContribuyentes());
}

void SeleccionaCombo(ui::ComboBox& combo, const QString& code, int n) {
    if (combo.ListCount() == 0)
        return;
    const QString wanted = vb::Trim(code);
    // The selection moves through each item in turn. When no item's first n characters, trimmed,
    // equal the trimmed code, the last item stays selected.
    combo.setListIndex(0);
    for (int i = 0; i < combo.ListCount(); ++i) {
        combo.setListIndex(i);
        if (vb::Trim(vb::Left(combo.List(i), n)) == wanted)
            return;
    }
}

void AjustaAnchoCombo(const QWidget& form, ui::ComboBox& combo) {
    int longest = 0;
    for (int i = 0; i < combo.ListCount(); ++i)
        longest = std::max(longest, static_cast<int>(combo.List(i).size()));
    // The width is derived from the longest item's character count and the form font's average
    // character width, not from measured text.
    combo.setDroppedWidth(ui::droppedWidthFor(ui::averageCharWidth(form.font()), longest));
}

void FijaAnchoCombo(const QWidget& form, ui::ComboBox& combo, int n) {
    combo.setDroppedWidth(ui::droppedWidthFor(ui::averageCharWidth(form.font()), n));
}

} // namespace app
