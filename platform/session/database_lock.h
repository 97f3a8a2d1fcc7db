#pragma once

#include <QString>
#include <sys/types.h>

namespace session {

// The byte of the database file that carries the session lock. The engine reads and writes no
// further than the end of the file (at most 2^48 bytes) and locks its own bytes at 1 GiB, so no
// lock of the engine's, and no data, ever meets it.
inline constexpr off_t kSessionLockByte = off_t{1} << 62;

// The lock of a session on a database, held for as long as the session has the database open. The
// working tables live in the database and are shared by every process that opens it, so two
// sessions on one database would mix each other's rows.
//
// The lock is an open-file-description lock on kSessionLockByte of the database file itself: every
// process that opens the file meets it, whatever its account and environment, and every name of
// the file (a symbolic or a hard link, a relative path) leads to it. The kernel drops it when its
// holder ends, however it ends, so no lock left behind ever keeps a later session out.
//
// Closing any descriptor of a file drops every lock of the engine's kind that the process holds on
// it: take this lock before the process opens the database and release it only after every
// connection of the process to the database has closed.
class DatabaseLock {
public:
    enum class Outcome {
        Acquired,
        HeldByAnother,
        // No file at the path (nor a folder on the way to it): nothing to hold, and the opening of
        // the database says so.
        Missing,
        // This account may not enter a folder on the way to the file, or may not read the file: it
        // may be there, out of reach (db::outOfReach).
        NoAccess,
        // This account may not write the file, so it can neither lock it nor work in it.
        ReadOnly,
        // What stands at the path is no regular file (a folder, a FIFO, a device).
        NotAFile,
        // The file cannot be opened or locked for another reason (error()): nothing is known
        // about another holder.
        Failed
    };

    DatabaseLock() = default;
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    // Takes the lock of the database at `databasePath`; holding it already for that file answers
    // Acquired and keeps it, holding another file's drops that first. Never waits: another holder
    // answers HeldByAnother at once. The lock taken is on the file the path names once it is held:
    // a name given to a new file meanwhile (a database replaced whole) is followed to it.
    Outcome acquire(const QString& databasePath);
    bool isHeld() const { return descriptor_ >= 0; }
    void release();

    // The last acquire's answer, and the system's error number when it failed.
    Outcome outcome() const { return outcome_; }
    int error() const { return error_; }

private:
    // One look at the path: `renamed` when it named another file by the time the lock was tried.
    Outcome lockNamed(const QString& databasePath, bool& renamed);
    // Notes the answer of this acquire and hands it back.
    Outcome answer(Outcome outcome, int error);

    int descriptor_ = -1; // open on the database file, and locked, while held
    Outcome outcome_ = Outcome::Failed;
    int error_ = 0;
};

// What every program tells the user, before it ends, when the session lock of the database at
// `databasePath` was not taken: that another session holds it, or what failed and what to do.
// Empty for Acquired and Missing, which keep no one out. The one home of these words, so that the
// programs that take the lock say the same.
QString databaseLockProblem(const QString& databasePath, DatabaseLock::Outcome outcome, int error = 0);
QString databaseLockProblem(const QString& databasePath, const DatabaseLock& lock);

} // namespace session
