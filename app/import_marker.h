#pragma once

#include "platform/db/database.h"
#include "schema/return_key.h"

// The mark that a stored return took data from a custom file: one row of F7716IMPORTA under the
// return's key, written by the save from the working marker and by a recovery from box 554.
namespace app {

// Leaves the marker of the return's document, period and form present (one row) or absent; the
// key's week and correlative take no part. Failures reach the caller: run it inside the save's or
// the recovery's transaction.
void MarcaImportada(db::Database& database, const schema::ReturnKey& key, bool importada);

} // namespace app
