#pragma once

#include "details/common/context.h"
#include "details/common/row_store.h"
#include "platform/db/recordset.h"

#include <QString>
#include <functional>
#include <optional>

namespace returnform {
class ReturnEngine;
}

// What the return form's grids hand their dialogs: the mode, the chosen row's stored values, the
// engine (box 118, the co-owner count and label, the rate, the declarant, the changed mark),
// "today" and the grid's rebinding.
namespace details::income::grids {

using details::Clock;
using details::Grabado;
using details::Modo;
using details::Resultado;
using details::StoredRow;

struct GridContext {
    Modo modo = Modo::Nuevo;
    std::optional<StoredRow> fila; // the grid's current row in Modifica mode
    returnform::ReturnEngine* engine = nullptr;
    Clock today; // the return form's: the session's clock
    // The window's Get_Dividendos, Get_Fideicomiso or Get_Condominos: run after each save.
    std::function<void()> refrescaGrid;

    // The open return's database, where the grids' working tables are.
    db::Database& base() const;
};

// Row `row` of a grid's rows as the dialogs take it: every field by name, its stored value.
StoredRow filaDe(const db::Recordset& rows, int row);

// A stored value of the row by column name (letter case ignored); invalid when absent.
QVariant valorColumna(const StoredRow& fila, const QString& columna);

// "&Aceptar" of the two detail dialogs: the checks' outcome, the save, the grid's rebinding; a
// new entry is then cleared for the next. The entry counts as unchanged unless it was refused.
Resultado aceptaEntrada(const GridContext& context, bool valido, const std::function<Grabado()>& graba,
                        const std::function<void()>& limpia, bool& cambios);

// The numeric value of a text as a bound whole number (type codes).
QVariant valorEntero(const QString& text);

// What leaving a dialog does.
enum class Salida { Cerrar, Quedar };

// The closing question of the detail dialogs. Without changes the dialog closes. Yes runs the
// accept action: a refused entry keeps the dialog open with its data (the check showed its
// message), anything else closes it; No closes; Cancel stays.
Salida preguntaAlSalir(bool cambios, const std::function<Resultado()>& acepta, const QString& titulo,
                       const QString& pregunta);

} // namespace details::income::grids
