#pragma once

#include "platform/session/file_lock.h"

#include <QString>

namespace session {

// The lock of a session on a database: a lock file beside the database file, held for as long as
// the session has the database open. The working tables live in the database and are shared by
// every process that opens it, so two sessions on one database would mix each other's rows.
class DatabaseLock {
public:
    using Outcome = LockOutcome;

    // Drops a lock held, then takes the lock of the database at `databasePath`. Another process
    // holding it answers HeldByAnother at once.
    Outcome acquire(const QString& databasePath);
    bool isHeld() const { return lock_.isHeld(); }
    void release() { lock_.release(); }

    // The lock file of a database: beside the file the path leads to, so that every way of naming
    // one database (a link, a relative path) meets the same lock.
    static QString lockFilePath(const QString& databasePath);

private:
    FileLock lock_;
};

// What a program tells the user when the session lock of the database at `databasePath` cannot be
// taken (DatabaseLock::Outcome::NotWritable), before it ends.
QString databaseLockProblem(const QString& databasePath);

} // namespace session
