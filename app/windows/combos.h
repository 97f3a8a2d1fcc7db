#pragma once

#include "app/combo_items.h"
#include "platform/ui/combo_box.h"

#include <QString>
#include <optional>

class QWidget;

// Combos filled with the items of app/combo_items.h (each item added with its code).
namespace app {

// Appends (without clearing) the items of ItemsComboParam.
void LlenaComboParam(ui::ComboBox& combo, const QString& numero, const QString& pattern, int length,
                     int start);

// Clears the combo and fills it with the items of ItemsComboParamCodigo.
void LlenaComboParamCodigo(ui::ComboBox& combo, const QString& numero, const QString& pattern, int length,
                           int start, bool blankFirst, std::optional<int> flagPosition = std::nullopt);

// Clears the combo and fills it with the items of ItemsComboParamDesc.
void LlenaComboParamDesc(ui::ComboBox& combo, const QString& numero, const QString& pattern, int length,
                         int start, bool blankFirst);

// Clears the combo and fills it with the items of ItemsComboTipoDoc.
void LlenaComboTipoDoc(ui::ComboBox& combo, int usagePosition, bool blankFirst);

// Appends one item per taxpayer of ItemsContribuyentes (app/taxpayers.h).
void LlenaComboContribuyentes(ui::ComboBox& combo);

// Appends the items, each with its code.
void AgregaItems(ui::ComboBox& combo, const std::vector<ComboItem>& items);

// Chooses item 0, then each item in turn until the first whose first n characters, trimmed, equal
// the trimmed code; every change runs the combo's click handler. No match leaves the last item
// chosen. An empty combo is left as it is.
void SeleccionaCombo(ui::ComboBox& combo, const QString& code, int n);

// Widens the opened list for the combo's longest item (in characters, less 2).
void AjustaAnchoCombo(const QWidget& form, ui::ComboBox& combo);
// Widens the opened list for n characters (less 2) of the form's average character width.
void FijaAnchoCombo(const QWidget& form, ui::ComboBox& combo, int n);

} // namespace app
