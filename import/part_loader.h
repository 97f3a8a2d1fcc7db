#pragma once

#include "import/line_checks.h"
#include "import/parts.h"
#include "import/totals.h"
#include "platform/db/database.h"
#include "platform/text/vb_decimal.h"

#include <QString>

namespace custom_import {

// What the loading of the parts needs: the open database, the checks' context and the income type.
struct LoadContext {
    db::Database& database;
    CheckContext checks;
    IncomeChoice income;
};

// What a part's loading met.
struct PartCounts {
    int stored = 0;  // lines stored with their sums and headers
    int refused = 0; // lines refused by the checks or by the table's key
};

// The amount text every amount column gets: "#########0.#0"; the empty text stays empty.
QString amountText(const vb::Decimal& value);

// TraDatos: loads part `part`, the lines `reader` gives, into its working table, the agents' headers
// and `totales` (column 2 of its rows). A line is stored whole or not at all: a line refused by the
// checks, one whose fields cannot make its row (a date that does not exist, an amount that is no
// number), or one whose row or header the table refuses (repeated key, empty key, empty text
// where none is allowed) stores nothing and adds nothing. Any other failure throws (db::DbError,
// std::runtime_error): the caller undoes the whole import. Rows are written through the caller's
// transaction; each line is checked and made ready first, then written. An agent's header is looked
// up once in the part; the total its lines grow is kept as they grow it and written once, when the
// part ends.
PartCounts TraDatos(const LoadContext& context, PartReader& reader, int part, TotalesParte& totales);

// Every part's box in `totales`, as the income type gives it: what TraDatos writes first.
void setPartBoxes(TotalesParte& totales, IncomeChoice income);

// The lookup of an agent's header (box, document type, number): the first header in the key's order,
// which the key's index serves without a sort of its own.
inline const QString kConsultaPadron =
    QStringLiteral("SELECT rowid, [mto_total] FROM [TMP_F7718RETCAB] WHERE [casilla] = ? AND "
                   "[tip_doc_ret] = ? AND [num_doc_ret] = ? ORDER BY [fec_donacion] LIMIT 1");

} // namespace custom_import
