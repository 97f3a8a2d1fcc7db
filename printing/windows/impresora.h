#pragma once

#include "platform/db/database.h"

#include <QPrinter>
#include <functional>
#include <memory>

namespace printing {

// Where a print pass goes: the default printer, or one the user picks (a PDF file among them).
// Null when the user gave up. Tests put a PDF printer here.
using ProveedorImpresora = std::function<std::unique_ptr<QPrinter>()>;
void setProveedorImpresora(ProveedorImpresora proveedor);
// The printer chosen, or null, the user told, when the user gave up or chose to print into a file
// that is the session's database `base` under another name: printing empties the file it writes.
std::unique_ptr<QPrinter> impresoraElegida(const db::Database& base);

} // namespace printing
