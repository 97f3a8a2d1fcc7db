/*
 * Implements the helpers shared by the grid dialogs. These helpers reach the return's database
 * through the engine, turn a recordset row into a name-to-value map and read it back by name, and
 * convert type codes to whole numbers. They also hold the accept and leave steps that both detail
 * dialogs run. aceptaEntrada wraps the common detail accept with the grid's mode and refresh
 * callback, and preguntaAlSalir turns the user's answer into a close or stay decision.
 */
#include "details/income/grids/grids_context.h"

#include "platform/text/vb_number.h"
#include "platform/ui/shell.h"
#include "returnform/return_engine.h"

namespace details::income::grids {

// Requires engine and its context's database to be set, since both are dereferenced without a
// check.
db::Database& GridContext::base() const {
    return *engine->context().database;
}

StoredRow filaDe(const db::Recordset& rows, int row) {
    StoredRow out;
    for (int c = 0; c < rows.columnCount(); ++c)
        out.insert(rows.columns().at(c), rows.value(row, c));
    return out;
}

QVariant valorColumna(const StoredRow& fila, const QString& columna) {
    for (auto it = fila.cbegin(); it != fila.cend(); ++it) {
        // A linear scan rather than a keyed lookup, so that "ruc" finds a stored "RUC"; the first
        // case-insensitive match in iteration order wins.
        if (it.key().compare(columna, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return {};
}

QVariant valorEntero(const QString& text) {
    return QVariant(static_cast<qlonglong>(vb::Val(text).toInt64()));
}

Resultado aceptaEntrada(const GridContext& context, bool valido, const std::function<Grabado()>& graba,
                        const std::function<void()>& limpia, bool& cambios) {
    details::DetailContext detalle;
    detalle.modo = context.modo;
    detalle.recargaLista = context.refrescaGrid;
    const Resultado r = details::aceptaDetalle(detalle, valido, graba, limpia);
    // Any outcome other than Rechazado clears the caller's changed flag, so a later Salir closes
    // without asking.
    if (r != Resultado::Rechazado)
        cambios = false;
    return r;
}

Salida preguntaAlSalir(bool cambios, const std::function<Resultado()>& acepta, const QString& titulo,
                       const QString& pregunta) {
    if (!cambios)
        return Salida::Cerrar;
    const ui::Answer answer =
        ui::shell().message({pregunta, titulo, ui::Icon::Question, ui::Buttons::YesNoCancel, 1});
    switch (answer) {
    case ui::Answer::Yes:
        // A refused entry stays on screen with its message rather than being lost.
        return acepta() == Resultado::Rechazado ? Salida::Quedar : Salida::Cerrar;
    case ui::Answer::No:
        return Salida::Cerrar;
    default:
        return Salida::Quedar;
    }
}

} // namespace details::income::grids
