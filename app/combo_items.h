#pragma once

#include "platform/db/database.h"

#include <QString>
#include <optional>
#include <vector>

// The items of the combos filled from the family's code table PARAM, without widgets: forms read
// the code back from the item's first characters, so the text layouts below are an interface;
// each item also carries its code so that new code need not cut it out of the text.
namespace app {

struct ComboItem {
    QString text;
    QString code; // the row's Argumento as stored; "" for the blank items

    friend bool operator==(const ComboItem&, const ComboItem&) = default;
};

// An empty item, then per row of list numero whose Argumento matches the LIKE pattern ("*" every
// row): the code filled to 2 characters, five blanks and the description, characters
// start .. start + length - 1 of Funcion, ordered by description. The row "99" comes last;
// without one, an empty item stands in its place.
std::vector<ComboItem> ItemsComboParam(db::Database& base, const QString& numero, const QString& pattern,
                                       int length, int start);

// Ordered by code: optionally an item of 75 blanks first, then per row the code filled to 12
// characters, five blanks and the description. With flagPosition, only the rows whose Funcion
// holds "1" at that position.
std::vector<ComboItem> ItemsComboParamCodigo(db::Database& base, const QString& numero,
                                             const QString& pattern, int length, int start, bool blankFirst,
                                             std::optional<int> flagPosition = std::nullopt);

// As ItemsComboParamCodigo, ordered by description.
std::vector<ComboItem> ItemsComboParamDesc(db::Database& base, const QString& numero, const QString& pattern,
                                           int length, int start, bool blankFirst);

// The document types ("044") offered at the usage position, ordered by their sort position: code
// as two digits (1-2), "  -  " (3-7), long name filled to 60 characters (8-67), number length
// (68-69), blank, data-type flag (71), blank, length rule (73); optionally 75 blanks first.
std::vector<ComboItem> ItemsComboTipoDoc(db::Database& base, int usagePosition, bool blankFirst);
// What a document-type item shows: code and name (characters 1-67), without trailing blanks.
QString TextoVisibleTipoDoc(const QString& item);

// The position a combo's selection by code stops at among item texts: the first whose first n characters,
// trimmed, equal the trimmed code; the last item when none does; -1 for no items.
int PosicionEnCombo(const std::vector<QString>& texts, const QString& code, int n);

} // namespace app
