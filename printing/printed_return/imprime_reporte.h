#pragma once

#include "printing/printed_return/printed_return.h"

#include <QString>
#include <cstdint>

class QIODevice;

namespace printing {

struct ResultadoReporte {
    bool completo = false;    // false: the run failed and the user was told; nothing to show
    std::int16_t giHojas = 0; // pages written
};

// Runs the return's pages (when chosen) and the ticked annex groups, in their fixed order, into an
// open device as they are made; throws on a failure. Returns the pages written.
std::int16_t GeneraDeclaracion(const PrintedReturn& declaracion, const EleccionImpresion& eleccion,
                               QIODevice& file);

// The same run written to the report file at path as it is made, replacing the file whole. A
// failure (of the run or of the file, a full disk among them) is told the user ("Impresión") and
// leaves the file as it was.
ResultadoReporte ImprimeReporte(const PrintedReturn& declaracion, const EleccionImpresion& eleccion,
                                const QString& path);

} // namespace printing
