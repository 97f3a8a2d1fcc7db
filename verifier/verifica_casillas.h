#pragma once

#include "platform/db/database.h"
#include "companion/argument.h"

#include <QDateTime>
#include <QString>

namespace verifier {

struct Verdict {
    bool agrees = true; // every compared box agrees and nothing stopped the check
    int disagreements = 0;
    QString error; // what stopped the check; empty when it ran to its end
};

// Compares the saved return's boxes with the sums of their detail tables and, when they do not
// all agree, writes the inconsistency report at `reportPath`, replacing any file there. A query that fails or a
// value that is not a number ends the check with a failed verdict and a line in the report
// that says what went wrong: a check that did not run to its end cannot vouch for the return.
// Throws std::runtime_error when the report cannot be written whole; the previous file at
// `reportPath` then stays, and the check counts as not run.
Verdict VerificaCasillas(const db::Database& database, const companion::Argument& argument, const QString& reportPath,
                         const QDateTime& now);

} // namespace verifier
