#pragma once

#include "platform/db/database.h"
#include "schema/report_codes.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

class QIODevice;

namespace printing {

using schema::kCodRepDeclaracion;
using schema::kCodRepEnvio;

// What a `SPOOL` row records of a report.
struct SpoolEntry {
    QString codRep;
    std::int16_t tipDoc = 6;
    QString docId; // the declarant's taxpayer number, trimmed
    QString usuario;
    QDateTime fecha;
};

// Registers a report in `SPOOL` and writes its file `contents` in `reportFolder`, as one step:
// the next `Secuencia` of the report code, the next `Archivo` over all codes. Returns the file
// name ("00000011.PRN"), without folder.
//
// The readings, the file and the insert happen inside one transaction: the file is written
// whole before its row is inserted, and removed when the row cannot be committed, so a row
// always names a whole file and a file that could not be written leaves no row. Two programs
// registering at once get two numbers. A number that a row holds is passed over; a numbered file
// without its row, left by a run that ended before its row was committed, is no report: it is
// removed and its number used. What writers killed halfway left in the folder goes too. A row
// whose number cannot be followed ("99999999.PRN", "1e300000.PRN") does not stop the series.
// `beforeCommit`, when given, runs after the file and the row are written and before the commit;
// what it throws undoes both and reaches the caller.
// Throws db::DbError (a database still locked after its busy timeout among them), or WriteError
// when the file cannot be written or no number is left.
QString NuevoSpool(db::Database& database, const SpoolEntry& entry, const QString& reportFolder,
                   const QByteArray& contents, const std::function<void()>& beforeCommit = {});

// The same for a report written as it is made: `write` writes it into the device it is handed, in
// the same transaction, so a large report is never held whole in memory (files::StagedFile). What
// `write` throws undoes everything and reaches the caller, a failed write as WriteError.
QString NuevoSpool(db::Database& database, const SpoolEntry& entry, const QString& reportFolder,
                   const std::function<void(QIODevice&)>& write,
                   const std::function<void()>& beforeCommit = {});

} // namespace printing
