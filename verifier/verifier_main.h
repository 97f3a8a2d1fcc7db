#pragma once

#include <QDateTime>
#include <QStringList>

namespace verifier {

// What the program tells the one who started it.
enum class ExitStatus : int {
    Passed = 0,       // every compared box agrees; the report is gone, the send file untouched
    Inconsistent = 1, // disagreements, or a check that could not finish; the send file is marked
    // Second instance, no settings, no database, a refused argument: the work folder is not
    // touched. No report could be created: the send file is marked all the same.
    NotRun = 2,
};

inline const QString kProgramName = QStringLiteral("7724CNSINF");

// The whole run: single-instance test, settings and connection, argument, verification and its
// outcome in the work folder. Messages go through the Shell. `now` is printed in the report.
ExitStatus Main(const QStringList& argumentsAfterProgram, const QDateTime& now);

} // namespace verifier
