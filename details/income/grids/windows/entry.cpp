/*
 * Opens each grid's detail dialog modally and then applies its effects on the engine. The dividend
 * and trust dialogs mark the return changed whatever the dialog's result, and the dividend dialog
 * also rewrites box 118 from the stored totals.
 */
#include "details/income/grids/windows/entry.h"

#include "details/income/grids/grid_totals.h"
#include "details/income/grids/windows/grid_dialogs.h"
#include "platform/ui/shell.h"
#include "returnform/return_engine.h"

namespace details::income::grids {

int abreFrmRetenciones(const GridContext& context) {
    FrmRetenciones window(context);
    const int result = ui::shell().runModal(window);
    context.engine->setModificado(true);
    escribeCasilla118(*context.engine);
    return result;
}

int abreFrmFide7716(const GridContext& context) {
    FrmFide7716 window(context);
    const int result = ui::shell().runModal(window);
    context.engine->setModificado(true);
    return result;
}

int abrefrmCondominio(const GridContext& context, const QString& tituloFormulario) {
    // The 50-row limit is checked before any window is built, so nothing is constructed when it
    // fails.
    if (!puedeAgregarCondomino(*context.engine, tituloFormulario))
        return -1;
    frmCondominio window(context);
    return ui::shell().runModal(window);
}

} // namespace details::income::grids
