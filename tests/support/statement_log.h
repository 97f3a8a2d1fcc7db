#pragma once

#include "platform/db/database.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <string>

struct sqlite3;

namespace testkit {

// Records every statement a connection runs while it lives, to check afterwards how the engine
// plans each: a lookup by key must be a search through an index, never a read of a whole table
// that grows with the family's data.
class StatementLog {
public:
    explicit StatementLog(db::Database& database);
    ~StatementLog();
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    // Each distinct statement as written, its marks unbound, in the order first run.
    const QStringList& statements() const { return statements_; }
    // The statements whose plan reads a table from end to end, each with its plan's lines. The
    // working tables (TMP_), which hold one return, and the catalogue may be read whole.
    QStringList fullScans() const;
    // Whether any recorded statement's text contains the fragment (without letter case).
    bool ran(const QString& fragment) const;
    // How many times such statements ran, whether they succeeded or failed.
    qint64 runs(const QString& fragment) const;
    // The statements that cost the engine more steps here than in `before`, each with both counts:
    // the same work over a database holding more of the family's data must cost the same, but for
    // a step or two of each search, which lands on one entry more or less in a larger index.
    QStringList costlierThan(const StatementLog& before) const;

private:
    static int onTrace(unsigned kind, void* context, void* statement, void* text);

    sqlite3* handle_;
    QStringList statements_;
    QHash<QString, qint64> steps_; // the engine's steps of each statement, over all its runs
    QHash<QString, qint64> runs_;
};

// Adds `rows` rows of each kind of the rest of the family's data, which no lookup of this module
// may pay for: PARAM rows of other lists, taxpayers without a return, the returns of another form
// (headers and boxes, saved and sent) and the payers, vouchers and payments of other taxpayers.
void growFamily(db::Database& database, int rows);

// What a check of a piece of work's plans found: the fragments it should have run and did not,
// the statements that read a whole table, and those that cost more once the family's tables grew.
struct PlanCheck {
    QStringList notRun;
    QStringList fullScans;
    QStringList costlier;

    // Each finding on a line of its own under its heading; empty when there is none.
    std::string faults() const;
};

// Runs `work` under a log; then grows the family's tables by 300 rows of each kind and runs it
// again. `reads` are fragments of statements the work must have run, so that a check that misses
// its statements cannot pass.
PlanCheck checkPlans(db::Database& database, const std::function<void()>& work,
                     std::initializer_list<const char*> reads);

} // namespace testkit
