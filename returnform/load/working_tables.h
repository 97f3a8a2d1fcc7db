#pragma once

#include "returnform/return_engine.h"

// The working tables that hold the open return's detail rows while the form is open.
namespace returnform {

// Empties the seventeen working tables. The first three fail the load when they cannot be
// emptied; a failure of any other is told through the prompts and the load goes on.
void vaciaTemporales(Prompts& prompts);

// Refills the working tables of the open return (app::gsRuc, gsPeriodo, and gsCorrel when
// app::gbEnviada is set) from its definitive or history tables.
void copiaTemporales();

// The import marker of the open return from its definitive marker table; nothing for a sent
// return.
void CargaTemporal(Prompts& prompts);

} // namespace returnform
