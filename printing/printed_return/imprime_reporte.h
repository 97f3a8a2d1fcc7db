#pragma once

#include "printing/printed_return/printed_return.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

class QIODevice;

namespace printing {

struct ResultadoReporte {
    bool completo = false;    // false: the run failed and the user was told; nothing to show
    std::int16_t giHojas = 0; // pages written
};

// A report run kept in memory, to be written as one file.
struct ReporteGenerado {
    QByteArray contenido;
    std::int16_t giHojas = 0;
};

// Runs the return's pages (when chosen) and the ticked annex groups, in their fixed order, into
// memory. A failure is told the user ("Impresión") and gives nothing.
std::optional<ReporteGenerado> GeneraReporte(const PrintedReturn& declaracion,
                                             const EleccionImpresion& eleccion);

// The same run written to the report file at path, replacing it whole. A failure (of the run or
// of the file, a full disk among them) is told the user ("Impresión") and leaves the file as it
// was.
ResultadoReporte ImprimeReporte(const PrintedReturn& declaracion, const EleccionImpresion& eleccion,
                                const QString& path);

// The same run into an open device; throws on a failure. Returns the pages written.
std::int16_t GeneraDeclaracion(const PrintedReturn& declaracion, const EleccionImpresion& eleccion,
                               QIODevice& file);

} // namespace printing
