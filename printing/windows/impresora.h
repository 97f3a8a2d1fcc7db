#pragma once

#include <QPrinter>
#include <functional>
#include <memory>

namespace printing {

// Where a print pass goes: the default printer, or one the user picks (a PDF file among them).
// Null when the user gave up. Tests put a PDF printer here.
using ProveedorImpresora = std::function<std::unique_ptr<QPrinter>()>;
void setProveedorImpresora(ProveedorImpresora proveedor);
std::unique_ptr<QPrinter> impresoraElegida();

} // namespace printing
