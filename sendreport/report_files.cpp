#include "sendreport/report_files.h"

#include "platform/text/cp1252.h"
#include "platform/text/vb_string.h"
#include "printing/report_writer.h"
#include "printing/spool.h"
#include "sendreport/summary_report.h"
#include "sendreport/technical_error.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

namespace sendreport {
namespace {

constexpr int kNameAttempts = 100;

TechnicalError fileFailure(const QString& doing, const QFileDevice& file) {
    return TechnicalError(errnum::PathFileAccess, QStringLiteral("no se puede %1 el archivo \"%2\" (%3)")
                                                      .arg(doing, file.fileName(), file.errorString()));
}

// Flushes and closes; a write that failed on the way shows here.
void closeWritten(QFile& file) {
    const bool flushed = file.flush();
    file.close();
    if (!flushed || file.error() != QFileDevice::NoError)
        throw fileFailure(QStringLiteral("escribir"), file);
}

// A new file of eight random digits in `folder`, open for writing.
void createWorkFile(QFile& file, const QString& folder) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const quint32 number = QRandomGenerator::global()->bounded(10000000U, 100000000U);
        file.setFileName(folder + u'/' + QString::number(number));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return;
        if (!file.exists())
            throw fileFailure(QStringLiteral("crear"), file);
    }
    throw fileFailure(QStringLiteral("crear"), file);
}

} // namespace

QString GeneraReporteTexto(const Settings& settings, const DatosEnvio& datos, const QDateTime& now) {
    requireFolder(settings.gsRutaTemp());
    QFile file;
    createWorkFile(file, settings.gsRutaTemp());
    for (const QString& line : lineasTexto(datos, now)) {
        const QString written = vb::Trim(line).isEmpty() ? QStringLiteral(" ") : line;
        if (file.write(vb::toCp1252(written + QStringLiteral("\r\n"))) < 0)
            throw fileFailure(QStringLiteral("escribir"), file);
    }
    closeWritten(file);
    return file.fileName();
}

QString GeneraReportePRN(db::Database& database, const Settings& settings, const DatosEnvio& datos,
                         const QDateTime& now) {
    requireFolder(settings.gsRutaRpt());
    QString name;
    try {
        name = printing::NuevoSpool(
            database, {printing::kCodRepEnvio, 6, vb::Trim(datos.gsNumDoc), settings.gsSysUser, now},
            settings.gsRutaRpt());
    } catch (const db::DbError&) {
        throw;
    } catch (const std::runtime_error& e) {
        throw TechnicalError(errnum::PathFileAccess, QString::fromStdString(e.what()));
    }
    QFile file(settings.gsRutaRpt() + u'/' + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw fileFailure(QStringLiteral("abrir"), file);
    printing::ReportWriter writer(file, printing::kSendReportPageLimit);
    writer.state.giHojas = 1;
    writer.state.giLinea = 0;
    escribeLineasPRN(writer, datos, now);
    closeWritten(file);
    return file.fileName();
}

void copiaReemplazando(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw fileFailure(QStringLiteral("leer"), in);
    const QByteArray contents = in.readAll();
    // A link standing at the target is replaced, not followed: it could point anywhere.
    if (QFileInfo(target).isSymLink() && !QFile::remove(target))
        throw fileFailure(QStringLiteral("reemplazar"), QFile(target));
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw fileFailure(QStringLiteral("crear"), out);
    if (out.write(contents) != contents.size() || !out.commit())
        throw fileFailure(QStringLiteral("escribir"), out);
}

} // namespace sendreport
