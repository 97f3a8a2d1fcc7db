/*
 * Turns an extracted custom archive into loaded working tables, and turns failures into the user's
 * messages. Transferencia first requires all fourteen part entries of the key and checks the line
 * structure of each non-empty part with CuentaPye. Only then does it open one transaction, load
 * the parts chosen by the income type through TraDatos, and write the import marker. Totals are
 * built in a copy and handed back only after the commit.
 */
#include "import/transfer.h"

#include "app/messages.h"
#include "platform/db/db_error.h"
#include "schema/return_key.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace custom_import {

QString textoCargaFallida(const TransferOutcome& outcome) {
    // Archive part 0: every part was loaded and the import's marker could not be written.
    const QString part = outcome.failedPart > 0
                             ? QStringLiteral("la parte ") + QString::number(outcome.failedPart) +
                                   QStringLiteral(" del archivo personalizado")
                             : QStringLiteral("el archivo personalizado");
    const QString nothing = QStringLiteral("No se ha importado ninguna información.");
    // Error number 0 means no database error was behind the failure: a part could not be read or
    // another exception stopped the load, so a retry is suggested.
    if (outcome.errorNumber == 0)
        return QStringLiteral("No se pudo leer ") + part + QStringLiteral(". ") + nothing +
               QStringLiteral(" Reintente la operación.");
    return QStringLiteral("Ha ocurrido un error al cargar ") + part + QStringLiteral(". ") + nothing +
           QLatin1Char('\n') + app::TextoErrorDatos(outcome.errorNumber);
}

QString textoDescompresionFallida(const QString& archivo, const archive::ExtractError& error) {
    // A full disk is told as the load tells it: retrying alone would not help.
    if (error.diskFull())
        return QStringLiteral(
                   "Ha ocurrido un error al descomprimir el archivo personalizado. No se ha importado "
                   "ninguna información.\n") +
               app::TextoErrorDatos(db::errc::DiskFull);
    return QStringLiteral("¡Ha ocurrido un error al descomprimir. Reintente la operación!.\n"
                          "El archivo \"%1\" no se puede descomprimir: %2.")
        .arg(archivo, QString::fromUtf8(error.what()));
}

void insertaMarca(db::Database& database, const QString& ruc, const QString& periodo) {
    try {
        database.execute(QStringLiteral("INSERT INTO [TMP_F7716IMPORTA] ([tip_doc_d], [doc_id_d], [periodo], "
                                        "[formulario]) VALUES (?, ?, ?, ?)"),
                         schema::ReturnKey{.ruc = ruc, .periodo = periodo}.values());
    } catch (const db::DbError& error) {
        // The return is marked already: a second import keeps its one marker.
        if (error.number() != db::errc::DuplicateKey)
            throw;
    }
}

namespace {

// A part extracted to a file is read through its descriptor; otherwise its bytes held in memory
// are read.
PartReader readerOf(const archive::ExtractedFile& part) {
    if (part.descriptor() >= 0)
        return PartReader(part.descriptor());
    return PartReader(part.bytes());
}

} // namespace

TransferOutcome Transferencia(const LoadContext& context, const archive::ExtractedEntries& parts,
                              const QString& key, TotalesParte& totales,
                              const std::function<void(int)>& progress) {
    TransferOutcome outcome;
    // A part of no bytes has no line: there is nothing in it to check or to load.
    std::array<const archive::ExtractedFile*, kPartCount + 1> files{};
    // The first missing entry name returns MissingParts before any part is read.
    for (int n = 1; n <= kPartCount; ++n) {
        const archive::ExtractedFile* part = parts.find(partFileName(key, n));
        if (part == nullptr) {
            outcome.result = TransferResult::MissingParts;
            return outcome;
        }
        // An empty part is kept as null, so both later passes skip it.
        files.at(static_cast<std::size_t>(n)) = part->size() > 0 ? part : nullptr;
    }
    // Every non-empty part is checked, even one the income type will not load, so a damaged part
    // anywhere stops the import before the transaction opens.
    for (int n = 1; n <= kPartCount; ++n) {
        const archive::ExtractedFile* part = files.at(static_cast<std::size_t>(n));
        if (part == nullptr)
            continue;
        bool wellFormed = false;
        try {
            PartReader reader = readerOf(*part);
            wellFormed = CuentaPye(reader, barsPerLine(n));
        } catch (const std::runtime_error& error) {
            outcome.result = TransferResult::LoadFailed;
            outcome.failedPart = n;
            outcome.failure = QString::fromStdString(error.what());
            return outcome;
        }
        if (!wellFormed) {
            outcome.result = TransferResult::Damaged;
            return outcome;
        }
    }
    // A copy keeps row 15 and takes fresh amounts for rows 1 to 14, with boxes set for the income
    // type; the caller's totals stay as they were until success.
    TotalesParte loaded = totales;
    for (int n = 1; n <= kPartCount; ++n)
        loaded.amount.at(static_cast<std::size_t>(n)).clear();
    setPartBoxes(loaded, context.income);
    const std::vector<int> loading = partsToLoad(context.income);
    // Names the part being loaded for the failure report; it is reset to 0 before the marker, so a
    // marker failure is told as the whole file.
    int current = 0;
    try {
        db::Database::Transaction transaction(context.database);
        for (int n = 1; n <= kPartCount; ++n) {
            // Progress is reported for every part, loaded or skipped, so it always steps 2, 4 and
            // so on up to 28.
            if (progress)
                progress(2 * n);
            const archive::ExtractedFile* part = files.at(static_cast<std::size_t>(n));
            // Parts outside the income type's list, and empty parts, are not loaded.
            if (std::find(loading.begin(), loading.end(), n) == loading.end() || part == nullptr)
                continue;
            current = n;
            PartReader reader = readerOf(*part);
            outcome.counts.at(static_cast<std::size_t>(n)) = TraDatos(context, reader, n, loaded);
        }
        current = 0;
        insertaMarca(context.database, context.checks.ruc, context.checks.periodo);
        // The commit comes only after the marker, so parts and marker are stored together.
        transaction.commit();
    } catch (const db::DbError& error) {
        outcome.result = TransferResult::LoadFailed;
        outcome.failedPart = current;
        outcome.errorNumber = error.number();
        outcome.failure = error.description();
        return outcome;
    } catch (const std::exception& error) {
        outcome.result = TransferResult::LoadFailed;
        outcome.failedPart = current;
        outcome.failure = QString::fromStdString(error.what());
        return outcome;
    }
    // Reached only after the commit.
    totales = std::move(loaded);
    return outcome;
}

} // namespace custom_import
