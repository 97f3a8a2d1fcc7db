#pragma once

#include "printing/printed_return/printed_return.h"

#include <cstdint>

namespace printing {

// Loads the boxes and the header's payment data of the return r names (its declarant, period and
// week, and the sending's correl for a sent return) from the saved tables of r's database, or the
// history tables of that sending.
// Boxes 721, 722 and 790 and boxes outside 1-700 and 800-999 are left out. Throws db::DbError.
void CargarCasillas(PrintedReturn& r, std::int16_t semana);

} // namespace printing
