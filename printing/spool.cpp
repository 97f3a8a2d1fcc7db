#include "printing/spool.h"

#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace printing {
namespace {

// How often a registration that met another program's is tried again, and how many report
// numbers whose files stand in the folder are passed over, before giving up.
constexpr int kAttempts = 20;
constexpr int kNumbersPassedOver = 1000;

// The stored text read as a whole number, as the numbers are kept with leading zeros.
vb::Decimal numberOf(const QVariant& stored) {
    return stored.isNull() ? vb::Decimal() : vb::Val(stored.toString()).round(0);
}

// Creates the empty file of the first free number from `first`; returns its name.
QString createFirstFreeFile(const QString& reportFolder, vb::Decimal first) {
    const QDir folder(reportFolder);
    for (int passed = 0; passed < kNumbersPassedOver; ++passed) {
        const vb::Decimal number = first + vb::Decimal(passed);
        const QString name = vb::Format(number, "00000000") + QStringLiteral(".PRN");
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return name;
        if (!file.exists())
            throw std::runtime_error(QStringLiteral("No se puede crear el archivo del reporte %1: %2")
                                         .arg(file.fileName(), file.errorString())
                                         .toStdString());
    }
    throw std::runtime_error(
        QStringLiteral("No hay un número libre de archivo de reporte en %1").arg(reportFolder).toStdString());
}

QString registerOnce(db::Database& database, const SpoolEntry& entry, const QString& reportFolder) {
    db::Database::Transaction transaction(database);
    const vb::Decimal secTipo = numberOf(database.scalar(
        QStringLiteral("SELECT max(Secuencia) AS SecTipo FROM SPOOL WHERE CodRep = ?"), {entry.codRep}));
    const vb::Decimal secRep =
        numberOf(database.scalar(QStringLiteral("SELECT max(substr(Archivo, 1, 8)) AS SecRep FROM SPOOL")));

    const QString name = createFirstFreeFile(reportFolder, secRep + vb::Decimal(1));
    try {
        database.execute(QStringLiteral("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, "
                                        "tip_doc_d, DOC_ID_D) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {entry.codRep, vb::Format(secTipo + vb::Decimal(1), "000000"), name,
                          entry.fecha.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), entry.usuario,
                          entry.tipDoc, entry.docId},
                         db::OnRowError::FailWhole);
        transaction.commit();
    } catch (...) {
        QFile::remove(QDir(reportFolder).filePath(name));
        throw;
    }
    return name;
}

// Another program's registration between our reading and our insert.
bool metAnotherRegistration(const db::DbError& error) {
    return error.number() == db::errc::DuplicateKey || error.number() == db::errc::RecordLocked;
}

} // namespace

QString NuevoSpool(db::Database& database, const SpoolEntry& entry, const QString& reportFolder) {
    for (int attempt = 1;; ++attempt) {
        try {
            return registerOnce(database, entry, reportFolder);
        } catch (const db::DbError& e) {
            if (attempt >= kAttempts || !metAnotherRegistration(e))
                throw;
        }
    }
}

} // namespace printing
