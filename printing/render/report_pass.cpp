/*
 * Reads a report file into commands and prints its sheets. imprimeArchivo chains leeReporte,
 * printPass, printSheets and avisaSiNoImprimio, and each failure is told to the user in a message
 * box: a missing or unreadable file, a line that cannot be read, a printer that will not start, or
 * an output file that cannot be written. impresoraPdf makes a high-resolution printer that writes
 * PDF.
 */
#include "printing/render/report_pass.h"

#include "platform/ui/shell.h"
#include "printing/command_reader.h"
#include "printing/render/page_painter.h"

#include <QFile>
#include <QPrinter>

namespace printing {

std::optional<std::vector<PrintCommand>> leeReporte(const QString& path) {
    QFile file(path);
    // A missing file and one that cannot be opened get the same message.
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        ui::showMessage(QStringLiteral("Archivo Físico del Reporte no Existe"), kTituloErrorImprimir,
                        ui::Icon::Critical);
        return std::nullopt;
    }
    try {
        return readCommands(file);
    } catch (const UnreadableLine& e) {
        // A half-read report is never shown or printed as if it were whole.
        ui::showMessage(e.text(), kTituloErrorImprimir, ui::Icon::Critical);
        return std::nullopt;
    }
}

bool imprimeArchivo(const QString& path, std::optional<PageRange> range, QPrinter& printer) {
    const std::optional<std::vector<PrintCommand>> commands = leeReporte(path);
    if (!commands)
        return false;
    // False means the message is already shown, so the caller only has to stop.
    return avisaSiNoImprimio(printSheets(printer, printPass(*commands, range)));
}

bool avisaSiNoImprimio(const PrintOutcome& outcome) {
    // Printed returns true silently; NotStarted shows kSinImpresora; Failed shows the outcome's
    // own message, which names the file and the reason.
    switch (outcome.status) {
    case PrintOutcome::Status::Printed:
        return true;
    case PrintOutcome::Status::NotStarted:
        ui::showMessage(kSinImpresora, kTituloImpresion, ui::Icon::Critical);
        return false;
    case PrintOutcome::Status::Failed:
        break;
    }
    ui::showMessage(outcome.message, kTituloImpresion, ui::Icon::Critical);
    return false;
}

std::unique_ptr<QPrinter> impresoraPdf(const QString& pdfPath) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    // An empty path leaves the printer's output file name as it is.
    if (!pdfPath.isEmpty())
        printer->setOutputFileName(pdfPath);
    return printer;
}

} // namespace printing
