#pragma once

#include "platform/session/file_lock.h"

#include <QString>

namespace session {

// The previous-instance test: a lock on a file, held for the life of this object (keep it for the
// life of the process). The kernel releases it when the process ends, however it ends, so what
// the file holds never matters: it is never written or removed, and no start judges it stale.
class SingleInstance {
public:
    // Lock files in the user's runtime folder, else in the temporary folder.
    SingleInstance();
    explicit SingleInstance(QString lockDirectory);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    using Outcome = LockOutcome;

    // Takes the lock of `programName`. Holding it already for that name answers Acquired; another
    // name drops the first lock. NotWritable: the lock file cannot be made or locked, or its path
    // holds something other than a regular file, so nothing is known about another copy.
    Outcome acquire(const QString& programName);
    bool isHeld() const;

    // Where the lock of `programName` lives; characters unfit for a file name become '_'.
    QString lockFilePath(const QString& programName) const;

private:
    QString directory_;
    QString heldName_;
    FileLock lock_;
};

// What a program that cannot take its single-instance lock file at `lockPath` tells the user
// before it ends.
QString lockFileProblem(const QString& lockPath);

} // namespace session
