#pragma once

#include "details/income/grids/grids_context.h"

// What the return form's grids call. Each runs its dialog modally through the shell and returns
// the dialog's result code; context.engine is required.
namespace details::income::grids {

// Dividend grid: "&Nuevo" (Modo::Nuevo), "&Modificar" and the double click (Modo::Modifica with
// the current row). Afterwards box 118 takes the distributed total and the return is marked
// changed, as at the end of every dividend button.
int abreFrmRetenciones(const GridContext& context);

// Trust grid: "&Nuevo" and "&Modificar" / double click. The return is marked changed afterwards.
int abreFrmFide7716(const GridContext& context);

// Co-owner grid "Nuevo": with 50 co-owners stored it shows "¡No puede ingresar más condóminos!"
// titled with the return form's caption and returns -1 without opening.
int abrefrmCondominio(const GridContext& context, const QString& tituloFormulario);

} // namespace details::income::grids
