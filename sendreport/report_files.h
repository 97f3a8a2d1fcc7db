#pragma once

#include "platform/db/database.h"
#include "sendreport/return_data.h"
#include "sendreport/settings.h"

#include <QDateTime>
#include <QString>

namespace sendreport {

// GeneraReporteTexto: writes the plain-text form, whole, into a new work file of the "TMP" folder,
// named by eight random digits and created exclusively, so that two runs never share one. Returns
// its path. Throws TechnicalError; nothing is left then.
QString GeneraReporteTexto(const Settings& settings, const DatosEnvio& datos, const QDateTime& now);

// GeneraReportePRN: registers the report in `SPOOL` ("RP0021") and writes the print-command form
// into the file the register hands out, in the "RPT" folder, as one step (printing::NuevoSpool).
// Returns its path. Throws TechnicalError, db::DbError, printing::WriteError; no row and no file
// are left then.
QString GeneraReportePRN(db::Database& database, const Settings& settings, const DatosEnvio& datos,
                         const QDateTime& now);

// Replaces `target` by a copy of `source` at once: whoever reads `target` finds the old file or
// the new one, never half of it. Throws TechnicalError, the old file left as it was.
void copiaReemplazando(const QString& source, const QString& target);

} // namespace sendreport
