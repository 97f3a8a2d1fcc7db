#pragma once

#include <QDateTime>
#include <QStringList>

namespace sendreport {

// What the program tells the one who started it.
enum class ExitStatus : int {
    Written = 0, // both reports and their copies under the return's key are written
    NoData = 1,  // the return or its taxpayer was not found: nothing written, nothing registered
    Failed = 2,  // settings, connection, argument or a technical error ended the run
};

inline const QString kProgramName = QStringLiteral("7724REP");

// The whole run: settings and connection, argument, the return's rows, the summary in both forms,
// the copies under the return's key. Messages go through the Shell. `now` is the moment of the
// report and of its register row.
ExitStatus Main(const QStringList& argumentsAfterProgram, const QDateTime& now);

} // namespace sendreport
