#pragma once

#include "import/totals.h"
#include "platform/db/database.h"
#include "returnform/return_engine.h"

#include <QString>

namespace custom_import {

// Suma_Ret_s: the sum of `column` (a text column added as numbers) over the rows of `box` in
// `table`, for display: "" without rows, "0" when negative, else "###,###,###,##0". Table and
// column are the program's own identifiers; the box is bound.
QString Suma_Ret_s(db::Database& database, const QString& table, const QString& column, const QString& box);

// GrabarMontos: records the amount, as a whole number, as the box's imported amount in
// TMP_F7718DIFCAS (the row is created when missing).
bool GrabarMontos(db::Database& database, const QString& box, const QString& amount);

// What "&Salir" of the import form does to the open return: the imported amounts recorded per box
// (one transaction, written first; a failure throws db::DbError and leaves the boxes untouched),
// then each imported part's total added to its box in the box's display format, the co-ownership
// question opened when part 1 was imported, and box 107 recomputed from its payer headers.
void aplicaTotales(returnform::ReturnEngine& engine, db::Database& database, const TotalesParte& totales);

} // namespace custom_import
