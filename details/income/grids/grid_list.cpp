/*
 * Runs the three grid buttons against a dialog and a row source supplied as callbacks. "&Nuevo"
 * opens the dialog, and "&Modificar" opens it in modify mode on the chosen row. "&Eliminar"
 * deletes the chosen row, and every branch except the empty-grid refusal shows the rows again.
 */
#include "details/income/grids/grid_list.h"

#include "details/common/messages.h"
#include "platform/ui/shell.h"

namespace details::income::grids {

GridList::GridList(DescripcionGrid descripcion, std::function<FilasGrid()> filas,
                   std::function<void()> refresca, QString caption)
    : descripcion_(std::move(descripcion)), filas_(std::move(filas)), refresca_(std::move(refresca)),
      caption_(std::move(caption)) {}

TrasBoton GridList::pulsa(int index, GridContext context) const {
    const TrasBoton tras = boton(index, std::move(context));
    if (descripcion_.alFinal)
        descripcion_.alFinal();
    return tras;
}

TrasBoton GridList::boton(int index, GridContext context) const {
    context.refrescaGrid = refresca_;
    if (index == 0) {
        descripcion_.abre(context);
        refresca_();
        return {};
    }
    const FilasGrid filas = filas_();
    if (filas.cantidad == 0) {
        ui::showMessage(index == 1 ? details::kNadaQueModificar : details::kNadaQueEliminar, caption_,
                        ui::Icon::Critical);
        // Only "&Eliminar" can ask for the focus on "&Nuevo", and only when the description allows
        // it.
        return {.enfocaNuevo = index == 2 && descripcion_.enfocaNuevoSinFilas};
    }
    if (index == 1) {
        context.modo = Modo::Modifica;
        context.fila = filas.elegida;
        descripcion_.abre(context);
        refresca_();
        // The row count is read again after the refresh, so a row that is gone is not made
        // current.
        if (filas.actual >= 0 && filas.actual < filas_().cantidad)
            return {.fila = filas.actual};
        return {};
    }
    if (filas.elegida)
        descripcion_.elimina(*filas.elegida);
    refresca_();
    return {};
}

} // namespace details::income::grids
