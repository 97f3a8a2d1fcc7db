/*
 * Chooses the printer for a print pass. When a provider has been set, it supplies the printer.
 * Otherwise the system's default printer is used, or, when there is none, a print dialog over a
 * PDF printer lets the user choose. impresoraElegida turns a cancelled choice, or an output file
 * that is the session's database, into a message and a null result.
 */
#include "printing/windows/impresora.h"

#include "platform/ui/shell.h"
#include "printing/render/report_pass.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace printing {
namespace {

ProveedorImpresora& proveedor() {
    // This is a function-local static built on first use. It stays empty until
    // setProveedorImpresora is called, and an empty provider sends impresoraElegida down the
    // default path.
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

std::unique_ptr<QPrinter> impresoraElegida(const db::Database& base) {
    std::unique_ptr<QPrinter> printer = proveedor() ? proveedor()() : impresoraPorOmision();
    if (!printer) {
        ui::showMessage(kImpresionCancelada, kTituloImpresion, ui::Icon::Critical);
        return nullptr;
    }
    // Only output to a file is checked; an empty output file name means the output goes to a
    // device.
    if (const QString file = printer->outputFileName(); !file.isEmpty() && base.isOwnFile(file)) {
        ui::showMessage(
            db::ownFileRefusal(file, QStringLiteral("archivo de impresión"),
                               QStringLiteral("Imprima de nuevo y elija otro nombre de archivo.")),
            kTituloImpresion, ui::Icon::Critical);
        return nullptr;
    }
    return printer;
}

} // namespace printing
