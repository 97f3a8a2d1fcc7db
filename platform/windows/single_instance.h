#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace windows {

// The previous-instance test: a lock file held for the life of this object (keep it for the life
// of the process). A lock left by a process that has died is taken over.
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
    // name drops the first lock. NotWritable: the lock file cannot be made, so nothing is known
    // about another copy.
    Outcome acquire(const QString& programName);
    // acquire() == Outcome::Acquired.
    bool tryAcquire(const QString& programName);
    bool isHeld() const;

    // Where the lock of `programName` lives; characters unfit for a file name become '_'.
    QString lockFilePath(const QString& programName) const;

private:
    QString directory_;
    QString heldName_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace windows
