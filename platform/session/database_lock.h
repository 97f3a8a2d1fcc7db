#pragma once

#include "platform/session/file_lock.h"

#include <QString>

namespace session {

// The lock of a session on a database, held for as long as the session has the database open. The
// working tables live in the database and are shared by every process that opens it, so two
// sessions on one database would mix each other's rows. The lock belongs to the database file
// itself (its device and inode), not to a name of it: every name of one file, a symbolic or a hard
// link, a relative path, meets the same lock.
class DatabaseLock {
public:
    using Outcome = LockOutcome;

    // Lock files in the user's runtime folder, else in the temporary folder (looked up when a lock
    // is taken).
    DatabaseLock() = default;
    explicit DatabaseLock(QString lockDirectory);

    // Drops a lock held, then takes the lock of the database at `databasePath`. Another process
    // holding it answers HeldByAnother at once; a database that is not there, NotWritable.
    Outcome acquire(const QString& databasePath);
    bool isHeld() const { return lock_.isHeld(); }
    void release() { lock_.release(); }

    // The lock file of the database file at `databasePath`, named after its device and inode;
    // empty when there is no such file.
    QString lockFilePath(const QString& databasePath) const;

private:
    QString directory_; // empty: defaultLockFolder()
    FileLock lock_;
};

// What a program tells the user when the session lock of the database at `databasePath` cannot be
// taken (DatabaseLock::Outcome::NotWritable), before it ends.
QString databaseLockProblem(const QString& databasePath);

} // namespace session
