#include "printing/spool.h"

#include "platform/files/whole_file.h"
#include "platform/text/vb_format.h"
#include "printing/report_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <optional>

namespace printing {
namespace {

// How many report numbers whose files stand in the folder are passed over before giving up.
constexpr int kNumbersPassedOver = 1000;
constexpr qint64 kLastFileNumber = 99999999;

// A column of `SPOOL` that counts in fixed-width numbers with leading zeros.
struct Series {
    QString column;
    int digits;
    QString suffix; // what follows the digits
    QString filter; // a condition on other columns, or empty
    QVariantList params;

    // The largest number of the width: nothing can follow it.
    qint64 last() const {
        qint64 bound = 1;
        for (int i = 0; i < digits; ++i)
            bound *= 10;
        return bound - 1;
    }
};

// The number a stored text holds, when it can be followed by another of the same width: the
// digits and the suffix, nothing else, and not yet the series' last number.
std::optional<qint64> followable(const QVariant& stored, const Series& series) {
    const QString text = stored.toString();
    if (text.size() != series.digits + series.suffix.size() ||
        !text.endsWith(series.suffix, Qt::CaseInsensitive))
        return std::nullopt;
    qint64 number = 0;
    for (int i = 0; i < series.digits; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
        number = number * 10 + text[i].digitValue();
    }
    if (number >= series.last())
        return std::nullopt;
    return number;
}

// The highest number of the series that a next one can follow, 0 without any. A row that holds
// something else ("99999999.PRN", "1e300000.PRN", a name of another width) is passed over, from
// the highest text down, so that it never stops the numbering.
qint64 lastNumber(const db::Database& database, const Series& series) {
    QVariant below;
    for (;;) {
        QStringList conditions;
        QVariantList params;
        if (!series.filter.isEmpty()) {
            conditions << series.filter;
            params << series.params;
        }
        if (below.isValid()) {
            conditions << series.column + QStringLiteral(" < ?");
            params << below;
        }
        QString sql = QStringLiteral("SELECT max(%1) FROM SPOOL").arg(series.column);
        if (!conditions.isEmpty())
            sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
        const QVariant highest = database.scalar(sql, params);
        if (highest.isNull())
            return 0;
        if (const std::optional<qint64> number = followable(highest, series))
            return *number;
        below = highest;
    }
}

// The name of a numbered report file: eight digits and ".PRN", as freeNumber makes it.
bool reportName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{8}\\.PRN$"));
    return pattern.match(name).hasMatch();
}

bool registered(const db::Database& database, const QString& name) {
    return database.scalar(QStringLiteral("SELECT count(*) FROM SPOOL WHERE Archivo = ?"), {name}).toInt() >
           0;
}

// The first number from `first` that neither a row nor a file in the folder holds (a file without
// its row may be another database's report, or one a run that died left); its name.
QString freeNumber(const db::Database& database, const QString& reportFolder, qint64 first) {
    const QDir folder(reportFolder);
    for (qint64 number = first; number < first + kNumbersPassedOver && number <= kLastFileNumber; ++number) {
        const QString name = vb::Format(number, "00000000") + QStringLiteral(".PRN");
        const QFileInfo file(folder.filePath(name));
        if (!registered(database, name) && !file.exists() && !file.isSymLink())
            return name;
    }
    throw WriteError(QStringLiteral("No hay un número libre de archivo de reporte en \"%1\".")
                         .arg(reportFolder)
                         .toStdString());
}

} // namespace

QString NuevoSpool(db::Database& database, const SpoolEntry& entry, const QString& reportFolder,
                   const QByteArray& contents, const std::function<void()>& beforeCommit) {
    return NuevoSpool(
        database, entry, reportFolder, [&contents](QIODevice& file) { file.write(contents); }, beforeCommit);
}

QString NuevoSpool(db::Database& database, const SpoolEntry& entry, const QString& reportFolder,
                   const std::function<void(QIODevice&)>& write, const std::function<void()>& beforeCommit) {
    // One attempt: BEGIN IMMEDIATE waits out another writer once, up to the busy timeout; a
    // database still locked then is reported to the caller, as every other write is.
    db::Database::Transaction transaction(database);
    // What runs killed halfway left: a report that took its name before its row was committed is
    // no report. Under the write lock no other run is between those two steps.
    // Nothing of the database is opened or removed, whatever name it has in the folder, and only
    // a numbered report goes with its hidden name.
    const auto ownFile = [&database](const QString& path) { return database.isOwnFile(path); };
    const auto unregistered = [&database](const QString& report) {
        const QString name = QFileInfo(report).fileName();
        if (reportName(name) && !registered(database, name))
            QFile::remove(report);
    };
    files::removeLeftovers(reportFolder, {.untouchable = ownFile, .linked = unregistered});
    const qint64 secTipo = lastNumber(
        database, {QStringLiteral("Secuencia"), 6, QString(), QStringLiteral("CodRep = ?"), {entry.codRep}});
    const qint64 secRep =
        lastNumber(database, {QStringLiteral("Archivo"), 8, QStringLiteral(".PRN"), {}, {}});

    const QString name = freeNumber(database, reportFolder, secRep + 1);
    const QString path = QDir(reportFolder).filePath(name);
    // The report is written whole beside its name first and takes the name just before the row is
    // committed, keeping the hidden one until then: a row never names a file missing or cut short,
    // and the next run removes whatever a run killed on the way leaves, its report without a row.
    files::StagedFile report(path, write, files::Mode::CreateNew);
    if (!report.staged())
        throw WriteError(report.result().message().toStdString());
    bool placed = false;
    try {
        database.execute(QStringLiteral("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, "
                                        "tip_doc_d, DOC_ID_D) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {entry.codRep, vb::Format(secTipo + 1, "000000"), name,
                          entry.fecha.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), entry.usuario,
                          entry.tipDoc, entry.docId},
                         db::OnRowError::FailWhole);
        if (beforeCommit)
            beforeCommit();
        const files::WriteResult written = report.link();
        if (!written.written())
            throw WriteError(written.message().toStdString());
        placed = true;
        transaction.commit();
    } catch (...) {
        // A file without its row would read as a report nobody registered.
        if (placed)
            QFile::remove(path);
        throw;
    }
    return name;
}

} // namespace printing
