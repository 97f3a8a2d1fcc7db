/*
 * Reads the week from a register row's column.
 */
#include "registers/register_rows.h"

#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"

namespace registers {

std::int16_t semanaDe(const QString& columna) {
    const QString semana = vb::Trim(columna);
    // vb::Val reads the number in the trimmed text; for example, " 12 " gives 12 and a blank
    // column gives 0.
    return semana.isEmpty() ? std::int16_t{0} : static_cast<std::int16_t>(vb::Val(semana).toInt64());
}

} // namespace registers
