#pragma once

#include "app/combo_items.h"

#include <QString>
#include <map>
#include <vector>

// The PARAM lists of the norm and foreign-credit pairs. Codes travel as each item's data, never
// cut out of its text.
namespace details::payments {

// The value list of a grid column that shows a code's description: per row of the list, the
// numeric value of Argumento and the first 20 characters of Funcion.
std::map<qint64, QString> listaValores(db::Database& base, const QString& numero);

// The norm types of '833' for the detail's combo: per row the code filled to 12 characters, five
// blanks and the first 30 characters of Funcion, ordered by code.
std::vector<app::ComboItem> itemsNormas(db::Database& base);
// The description label of a norm item: its characters 7 to 36, trimmed.
QString textoTipoNorma(const app::ComboItem& item);

// CargaComboSinNadeku: the countries of '976' but the home country 9589, ordered by name; per row
// the code filled to 2 characters, five blanks and characters 1 to 60 of Funcion (nothing when
// their first 15 are blank).
std::vector<app::ComboItem> CargaComboSinNadeku(db::Database& base);
inline const QString kPaisPropio = QStringLiteral("9589");
// The description label of a country item: its characters 7 to 46, trimmed.
QString descripcionPais(const app::ComboItem& item);

// The position of the item with that code (codes compared as numbers when both are, else as
// trimmed texts); -1 when none.
int posicionCodigo(const std::vector<app::ComboItem>& items, const QString& code);

} // namespace details::payments
