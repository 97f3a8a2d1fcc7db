#pragma once

#include "import/part_loader.h"
#include "platform/zip/zip_extract.h"

#include <QString>
#include <functional>

namespace custom_import {

enum class TransferResult {
    Done,         // every part checked; the parts of the income type loaded and the marker written
    MissingParts, // a part file is missing: nothing loaded
    Damaged,      // a part failed the structure check: nothing loaded
    LoadFailed,   // loading met a failure: the working tables are as they were before
};

struct TransferOutcome {
    TransferResult result = TransferResult::Done;
    int failedPart = 0;  // LoadFailed: the part being loaded
    int errorNumber = 0; // LoadFailed: the database's error number; 0 when the part could not be read
    QString failure;     // LoadFailed: the particulars, for whoever looks into it
    std::array<PartCounts, kPartCount + 1> counts{};
};

// Transferencia: checks that the fourteen parts of `key` are among `parts` and are well formed, then
// loads the parts of the income type into the working tables and writes the import marker, all in
// one transaction: a failure leaves the working tables as they were and `totales` untouched.
// Column 2 of rows 1 to 14 of `totales` is emptied before loading. `progress` hears 2 x n for each
// part n.
TransferOutcome Transferencia(const LoadContext& context, const archive::ExtractedEntries& parts,
                              const QString& key, TotalesParte& totales,
                              const std::function<void(int)>& progress = {});

// What the user is told of a load that failed: the part, the system's text of the error, and that
// nothing was imported.
QString textoCargaFallida(const TransferOutcome& outcome);
// What the user is told when the archive `archivo` could not be unpacked: why (an archive this
// account may not read, a file that is no ZIP archive, a damaged entry), and a full disk as such.
QString textoDescompresionFallida(const QString& archivo, const archive::ExtractError& error);

// The marker row of an imported return (a second one for the same return is no change).
void insertaMarca(db::Database& database, const QString& ruc, const QString& periodo);

} // namespace custom_import
