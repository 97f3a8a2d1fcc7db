#include "sendreport/report_files.h"

#include "platform/files/whole_file.h"
#include "platform/text/cp1252.h"
#include "platform/text/vb_string.h"
#include "printing/report_writer.h"
#include "printing/spool.h"
#include "sendreport/summary_report.h"
#include "sendreport/technical_error.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>

namespace sendreport {
namespace {

constexpr int kNameAttempts = 100;

TechnicalError fileFailure(const files::WriteResult& result) {
    return TechnicalError(errnum::PathFileAccess, result.message());
}

// Writes `contents` whole into a new file of eight random digits in `folder`, so that two runs
// never share one; returns its path.
QString writeWorkFile(const QString& folder, const QByteArray& contents) {
    files::WriteResult result;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const quint32 number = QRandomGenerator::global()->bounded(10000000U, 100000000U);
        result = files::writeWhole(folder + u'/' + QString::number(number), contents, files::Mode::CreateNew);
        if (result.written())
            return result.path;
        if (result.status == files::WriteResult::Status::Failed)
            break;
    }
    throw fileFailure(result);
}

} // namespace

QString GeneraReporteTexto(const Settings& settings, const DatosEnvio& datos, const QDateTime& now) {
    requireFolder(settings.gsRutaTemp());
    QByteArray contents;
    for (const QString& line : lineasTexto(datos, now)) {
        const QString written = vb::Trim(line).isEmpty() ? QStringLiteral(" ") : line;
        contents += vb::toCp1252(written + QStringLiteral("\r\n"));
    }
    return writeWorkFile(settings.gsRutaTemp(), contents);
}

QString GeneraReportePRN(db::Database& database, const Settings& settings, const DatosEnvio& datos,
                         const QDateTime& now) {
    requireFolder(settings.gsRutaRpt());
    QBuffer contents;
    contents.open(QIODevice::WriteOnly);
    printing::ReportWriter writer(contents, printing::kSendReportPageLimit);
    writer.state.giHojas = 1;
    writer.state.giLinea = 0;
    escribeLineasPRN(writer, datos, now);
    // Registered and written in one step: a row never names a file that is not whole.
    const QString name = printing::NuevoSpool(
        database, {printing::kCodRepEnvio, 6, vb::Trim(datos.gsNumDoc), settings.gsSysUser, now},
        settings.gsRutaRpt(), contents.data());
    return settings.gsRutaRpt() + u'/' + name;
}

void copiaReemplazando(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw TechnicalError(
            errnum::PathFileAccess,
            QStringLiteral("no se puede leer el archivo \"%1\" (%2)").arg(source, in.errorString()));
    // A link standing at the target is replaced, not followed: it could point anywhere.
    const files::WriteResult result = files::writeWhole(target, in.readAll());
    if (!result.written())
        throw fileFailure(result);
}

} // namespace sendreport
