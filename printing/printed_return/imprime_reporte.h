#pragma once

#include "printing/printed_return/printed_return.h"
#include "printing/spool.h"

#include <QString>
#include <cstdint>

class QIODevice;

namespace printing {

struct ResultadoReporte {
    bool completo = false;  // false: the run failed and the user was told; nothing to show
    std::int16_t hojas = 0; // pages written
    QString archivo;        // the report file's name in the report folder
};

// Runs the return's pages (when chosen) and the ticked annex groups, in their fixed order, into an
// open device as they are made; throws on a failure. Returns the pages written.
std::int16_t GeneraDeclaracion(const PrintedReturn& declaracion, const EleccionImpresion& eleccion,
                               QIODevice& file);

// The report run of the print dialog: the report registered in SPOOL under `entry` and written into
// its new file in `reportFolder` as it is made, in one transaction. A failure (of the run or of the
// file, a full disk among them) is told the user ("Impresión") and leaves no row and no file.
ResultadoReporte ImprimeReporte(const PrintedReturn& declaracion, const EleccionImpresion& eleccion,
                                const SpoolEntry& entry, const QString& reportFolder);

} // namespace printing
