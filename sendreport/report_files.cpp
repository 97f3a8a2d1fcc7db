#include "sendreport/report_files.h"

#include "platform/files/whole_file.h"
#include "platform/text/cp1252.h"
#include "platform/text/vb_string.h"
#include "printing/report_writer.h"
#include "printing/spool.h"
#include "sendreport/summary_report.h"
#include "sendreport/technical_error.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <optional>

namespace sendreport {
namespace {

TechnicalError fileFailure(const files::WriteResult& result) {
    return TechnicalError(errnum::PathFileAccess, result.message());
}

// Writes `contents` beside `target`, to take its name when the register commits.
void stage(std::optional<files::StagedFile>& staged, const QString& target, const QByteArray& contents) {
    staged.emplace(target, contents);
    if (!staged->staged())
        throw fileFailure(staged->result());
}

} // namespace

QByteArray GeneraReporteTexto(const Settings& settings, const DatosEnvio& datos, const QDateTime& now) {
    requireFolder(settings.rutaTemp());
    QByteArray contents;
    for (const QString& line : lineasTexto(datos, now)) {
        const QString written = vb::Trim(line).isEmpty() ? QStringLiteral(" ") : line;
        contents += vb::toCp1252(written + QStringLiteral("\r\n"));
    }
    return contents;
}

QString GeneraReportePRN(db::Database& database, const Settings& settings, const DatosEnvio& datos,
                         const QDateTime& now, const CopiaTexto& copia) {
    requireFolder(settings.rutaRpt());
    QBuffer contents;
    contents.open(QIODevice::WriteOnly);
    printing::ReportWriter writer(contents, printing::kSendReportPageLimit);
    writer.state.hojas = 1;
    writer.state.linea = 0;
    escribeLineasPRN(writer, datos, now);
    // The copies are written before the row is committed and take their names after: a copy
    // that cannot be written undoes the row and the numbered file.
    std::optional<files::StagedFile> copiaPrn;
    std::optional<files::StagedFile> copiaTxt;
    const QString name = printing::NuevoSpool(
        database, {printing::kCodRepEnvio, 6, vb::Trim(datos.numDoc), settings.sysUser, now},
        settings.rutaRpt(), contents.data(), [&] {
            // A link standing at a copy's name is replaced, not followed: it could point anywhere.
            stage(copiaPrn, settings.rutaRpt() + u'/' + copia.clave + QStringLiteral(".PRN"),
                  contents.data());
            stage(copiaTxt, settings.rutaTemp() + u'/' + copia.clave + QStringLiteral(".txt"), copia.texto);
        });
    for (files::StagedFile* staged : {&*copiaPrn, &*copiaTxt}) {
        // Only a rename is left: it needs no room on the disk.
        if (const files::WriteResult placed = staged->place(); !placed.written())
            throw fileFailure(placed);
    }
    return settings.rutaRpt() + u'/' + name;
}

void limpiaSobrantes(const db::Database& database, const Settings& settings) {
    const QString folder = settings.rutaTemp();
    // Nothing of the open database is opened or removed, whatever name it has in the folder.
    const auto ownFile = [&database](const QString& path) { return database.isOwnFile(path); };
    files::removeLeftovers(folder, {.untouchable = ownFile});
    static const QRegularExpression workFile(QStringLiteral("^[1-9][0-9]{7}$"));
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::NoSymLinks)) {
        if (workFile.match(name).hasMatch() && !ownFile(dir.filePath(name)))
            QFile::remove(dir.filePath(name)); // one that stays is tried again at the next run
    }
}

} // namespace sendreport
