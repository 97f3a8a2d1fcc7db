#pragma once

#include <QString>

namespace windows {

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

    enum class Outcome { Acquired, HeldByAnother, NotWritable };

    // Takes the lock of `programName`. Holding it already for that name answers Acquired; another
    // name drops the first lock. NotWritable: the lock file cannot be made or locked, so nothing
    // is known about another copy.
    Outcome acquire(const QString& programName);
    // acquire() == Outcome::Acquired.
    bool tryAcquire(const QString& programName);
    bool isHeld() const;

    // Where the lock of `programName` lives; characters unfit for a file name become '_'.
    QString lockFilePath(const QString& programName) const;

private:
    void release();

    QString directory_;
    QString heldName_;
    int descriptor_ = -1; // open, and locked, while held
};

} // namespace windows
