#pragma once

#include "app/status_bar.h"
#include "app/taxpayers.h"
#include "platform/db/database.h"

#include <QString>
#include <cstdint>
#include <functional>

// What the registers of saved and sent returns share: the row they hand out, the status-bar
// values they write and the pieces of their lists.
namespace registers {

// The current row of a register's grid: the stored value of a column by its position, as text
// (Null and a missing column give "").
using Fila = std::function<QString(int column)>;

// The values a register writes on the main window's status bar.
using app::EstadoBarra;

// The period as the lists show it: characters 5 and 6 of the column, then its characters 1 to 4
// (the four-character period itself).
QString periodoMostrado(const QString& column);

// The week of a row's return (its header's SEMANA): the trimmed column, or 0 when that is blank.
std::int16_t semanaDe(const QString& columna);

// Keeps the list to the taxpayers recorded under the family user `usuario` (a bound value) unless
// the user is of type "0" in the database: the condition on the CONT column given, with its
// leading " AND ".
void soloDelUsuario(const db::Database& base, const QString& usuario, app::Consulta& consulta,
                    const QString& usuarioColumn);

} // namespace registers
