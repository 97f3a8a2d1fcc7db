#pragma once

#include "platform/db/database.h"

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace printing {

// Report codes of the family's `reportes` table.
inline const QString kCodRepDeclaracion = QStringLiteral("RP0020"); // the printed return
inline const QString kCodRepEnvio = QStringLiteral("RP0021");       // the send report

// What a `SPOOL` row records of a report.
struct SpoolEntry {
    QString codRep;
    std::int16_t tipDoc = 6;
    QString docId; // the declarant's taxpayer number, trimmed
    QString usuario;
    QDateTime fecha;
};

// Registers a report in `SPOOL` and creates its empty file in `reportFolder`: the next
// `Secuencia` of the report code, the next `Archivo` over all codes. Returns the file name
// ("00000011.PRN"), without folder.
//
// The readings and the insert are one transaction, and the file is created exclusively: two
// programs registering at once get two files. A number whose file already exists (left behind
// by a run that ended between creating it and registering it) is passed over.
// Throws db::DbError, or std::runtime_error when the file cannot be created.
QString NuevoSpool(db::Database& database, const SpoolEntry& entry, const QString& reportFolder);

} // namespace printing
