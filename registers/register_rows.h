#pragma once

#include "app/status_bar.h"
#include "platform/db/database.h"

#include <QString>
#include <cstdint>
#include <functional>

// What the registers of saved and sent returns share: the row they hand out, the status-bar
// values they write and the week of a row.
namespace registers {

// The current row of a register's grid: the stored value of a column by its position, as text
// (Null and a missing column give "").
using Fila = std::function<QString(int column)>;

// The values a register writes on the main window's status bar.
using app::EstadoBarra;

// The week of a row's return (its header's SEMANA): the trimmed column, or 0 when that is blank.
std::int16_t semanaDe(const QString& columna);

} // namespace registers
