#pragma once

#include "platform/ui/combo_box.h"

#include <QString>
#include <optional>

class QWidget;

// Combos filled from the family's code table PARAM with fixed-column items: forms read the code
// back from the item's first characters, so the layouts below are an interface.
namespace app {

// Appends (without clearing) an empty item, then per row of list numero whose Argumento matches
// the LIKE pattern ("*" every row): the code filled to 2 characters, five blanks and the
// description, characters start .. start + length - 1 of Funcion, ordered by description. The
// row "99" comes last; without one, an empty item stands in its place.
void LlenaComboParam(ui::ComboBox& combo, const QString& numero, const QString& pattern, int length,
                     int start);

// Clears the combo and fills it, ordered by code: optionally an item of 75 blanks first, then per
// row the code filled to 12 characters, five blanks and the description. With flagPosition,
// only the rows whose Funcion holds "1" at that position.
void LlenaComboParamCodigo(ui::ComboBox& combo, const QString& numero, const QString& pattern, int length,
                           int start, bool blankFirst, std::optional<int> flagPosition = std::nullopt);

// As LlenaComboParamCodigo, ordered by description.
void LlenaComboParamDesc(ui::ComboBox& combo, const QString& numero, const QString& pattern, int length,
                         int start, bool blankFirst);

// Clears the combo and fills it with the document types ("044") offered at the usage position,
// ordered by their sort position: code as two digits (1-2), "  -  " (3-7), long name filled to
// 60 characters (8-67), number length (68-69), blank, data-type flag (71), blank, length rule (73).
void LlenaComboTipoDoc(ui::ComboBox& combo, int usagePosition, bool blankFirst);

// Chooses item 0, then each item in turn until the first whose first n characters, trimmed, equal
// the trimmed code; every change runs the combo's click handler. No match leaves the last item
// chosen. An empty combo is left as it is.
void SeleccionaCombo(ui::ComboBox& combo, const QString& code, int n);

// Widens the opened list for the combo's longest item (in characters, less 2).
void AjustaAnchoCombo(const QWidget& form, ui::ComboBox& combo);
// Widens the opened list for n characters (less 2) of the form's average character width.
void FijaAnchoCombo(const QWidget& form, ui::ComboBox& combo, int n);

} // namespace app
