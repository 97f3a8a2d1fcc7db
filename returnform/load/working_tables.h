#pragma once

#include "returnform/return_engine.h"

// The working tables that hold the open return's detail rows while the form is open.
namespace returnform {

// Empties the seventeen working tables. The first three fail the load when they cannot be
// emptied; a failure of any other is told through the prompts and the load goes on.
void vaciaTemporales(db::Database& database, Prompts& prompts);

// Refills the working tables of the return the context names from its definitive tables, or
// from the history tables of its sending when it is a sent return.
void copiaTemporales(const ReturnContext& context);

// The import marker of the return from its definitive marker table; nothing for a sent return.
void CargaTemporal(const ReturnContext& context, Prompts& prompts);

} // namespace returnform
