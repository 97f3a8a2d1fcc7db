#pragma once

#include "printing/print_commands.h"
#include "printing/render/print_file.h"
#include "printing/render/reading_pass.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;

// Reading passes over a report file, with what the user is told when one cannot run.
namespace printing {

// The title of what the user is told when printing fails or is given up.
inline const QString kTituloImpresion = QStringLiteral("Impresión");
// A print pass the printer did not take, and one the user gave up before it began.
inline const QString kSinImpresora = QStringLiteral("No existe una impresora seleccionada.Verifique.");
inline const QString kImpresionCancelada = QStringLiteral("La Impresión ha sido Cancelada.");
// The title of what the user is told when a report file cannot be read.
inline const QString kTituloErrorImprimir = QStringLiteral("Error al Imprimir");

// The commands of the report file at path. When the file is missing the user is told "Archivo
// Físico del Reporte no Existe"; when a line cannot be read, which line; both titled "Error al
// Imprimir". Empty then.
std::optional<std::vector<PrintCommand>> leeReporte(const QString& path);

// The print pass of the file on the printer. A failure is told (avisaSiNoImprimio). True when printed.
bool imprimeArchivo(const QString& path, std::optional<PageRange> range, QPrinter& printer);

// Tells the user why a print pass did not print, titled "Impresión": kSinImpresora when the printer
// could not be started, else which file could not be written and why. True when it printed.
bool avisaSiNoImprimio(const PrintOutcome& outcome);

// A printer that writes a PDF file, as the print dialog is offered one where no printer is set up;
// `pdfPath` names the file (empty: the dialog names it).
std::unique_ptr<QPrinter> impresoraPdf(const QString& pdfPath = {});

} // namespace printing
