#pragma once

#include "platform/db/database.h"
#include "schema/schema.h"

#include <QString>
#include <cstdint>
#include <optional>

// Copies of a stored return's detail rows into the working tables, and the counts and sums that
// the detail list forms write back into the return's boxes. Only tables of the schema are named
// in a statement; any other name is refused as a missing table (db::DbError 3078).
namespace app {

// The layout of a table of the schema; db::DbError 3078 for any other name.
const schema::Table& requireTable(const QString& name);

// The stored return whose rows are copied (document type 6, form "7724").
struct DeclaracionOrigen {
    QString ruc;
    QString periodo;
    bool enviada = false; // a sending: the history tables' rows of correl
    QString correl{};
};

// Fills the working table with the rows of the return `origen` names: from the history table's
// sending when it is a sent return, else from the definitive table. Source columns first..last (0-based, in
// the table's order) go into working columns 0, 1, ... as stored; TMP_F7712EXTRA and TMP_F7712FIDEI also get
// their descriptions from PARAM. No source row: the working table is not touched. All rows are written or
// none; a failure (a position beyond the columns, a refused row) reaches the caller.
void CopiaATemporal(db::Database& base, const DeclaracionOrigen& origen, const QString& definitiveTable,
                    const QString& historyTable, const QString& workingTable, std::int16_t first,
                    std::int16_t last);

// The rows of a table, or with a box only those whose casilla is that box. A failure is shown
// ("Error", information icon) and counts 0.
std::int32_t CuentaRegistros(db::Database& base, const QString& table,
                             const std::optional<QString>& casilla = std::nullopt);

// The sum of an amount column read as numbers, over the rows of the box (every row when the
// trimmed box is blank), as the shortest number text; "0" when there is no amount or the sum is
// negative. Blank amounts add nothing; an amount that is not a number is a data type mismatch
// (db::DbError 3464) that reaches the caller.
QString SumaCampo(db::Database& base, const QString& table, const QString& column, const QString& casilla);

} // namespace app
