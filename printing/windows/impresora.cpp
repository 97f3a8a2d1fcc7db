#include "printing/windows/impresora.h"

#include "platform/ui/shell.h"
#include "printing/render/report_pass.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace printing {
namespace {

ProveedorImpresora& proveedor() {
    static ProveedorImpresora current;
    return current;
}

std::unique_ptr<QPrinter> impresoraPorOmision() {
    if (!QPrinterInfo::defaultPrinter().isNull())
        return std::make_unique<QPrinter>(QPrinter::HighResolution);
    // No printer is set up: the user picks one, or a PDF file.
    auto printer = impresoraPdf();
    QPrintDialog dialog(printer.get());
    if (ui::shell().runModal(dialog) != QDialog::Accepted)
        return nullptr;
    return printer;
}

} // namespace

void setProveedorImpresora(ProveedorImpresora p) {
    proveedor() = std::move(p);
}

std::unique_ptr<QPrinter> impresoraElegida() {
    return proveedor() ? proveedor()() : impresoraPorOmision();
}

} // namespace printing
