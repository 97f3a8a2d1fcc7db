#pragma once

#include <QString>

namespace session {

// Where the single-instance locks of this user's programs live: the user's runtime folder, else
// the temporary folder.
QString defaultLockFolder();

// What taking a lock file came to.
enum class LockOutcome {
    Acquired,
    HeldByAnother,
    // The file cannot be made or locked, or what stands at its path is no regular file (a folder,
    // a link, a FIFO): nothing is known about another holder.
    NotWritable
};

// An exclusive flock() on a regular file, held while this object holds it. The kernel releases
// it when the process ends, however it ends, so the file is never written or removed and no
// start ever judges a stale one. Not inherited by programs this one starts, which would
// otherwise keep the lock after it ends.
class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Drops a lock held, then locks `path`, making the file when it is missing. Never waits:
    // neither for another holder nor for a writer of a FIFO at the path.
    LockOutcome acquire(const QString& path);
    bool isHeld() const { return descriptor_ >= 0; }
    void release();

private:
    int descriptor_ = -1; // open, and locked, while held
};

} // namespace session
