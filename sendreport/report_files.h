#pragma once

#include "platform/db/database.h"
#include "sendreport/return_data.h"
#include "sendreport/settings.h"

#include <QDateTime>
#include <QString>

namespace sendreport {

// GeneraReporteTexto: the plain-text form, in the family's code page. It reaches the disk only as
// the copy under the return's key (GeneraReportePRN), so a run that stops leaves no work file.
// Throws TechnicalError when the "TMP" folder is missing.
QByteArray GeneraReporteTexto(const Settings& settings, const DatosEnvio& datos, const QDateTime& now);

// What a run leaves under the return's key besides the print-command copy.
struct CopiaTexto {
    QString clave;
    QByteArray texto; // GeneraReporteTexto
};

// GeneraReportePRN: registers the report in `SPOOL` ("RP0021"), writes the print-command form into
// the file the register hands out in the "RPT" folder, and replaces both copies under the return's
// key ("RPT" key ".PRN", "TMP" key ".txt"), all or nothing: every file is written whole beside its
// name before the row is committed, so a copy that cannot be written leaves the register, the
// numbered reports and both copies as they were. Returns the numbered file's path. Throws
// TechnicalError, db::DbError, printing::WriteError.
QString GeneraReportePRN(db::Database& database, const Settings& settings, const DatosEnvio& datos,
                         const QDateTime& now, const CopiaTexto& copia);

// Removes what runs that died left in the "TMP" folder: halfway files of its writers and the
// plain-text work files (eight digits, no extension) that earlier runs wrote there; never a file that
// is the open database or one of its engine's files.
void limpiaSobrantes(const db::Database& database, const Settings& settings);

} // namespace sendreport
