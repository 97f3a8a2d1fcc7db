/*
 * Keeps one copy of a program running by holding a lock file named after the program in a lock
 * directory. acquire takes the lock for a name and drops any lock held under another name. The
 * QLockFile in lock_ keeps the lock until this object dies or another name is acquired. heldName_
 * records whose lock is held, so repeating acquire for that name answers at once.
 */
#include "platform/windows/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace windows {

namespace {

QString defaultLockDirectory() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

QString fileNameFor(const QString& programName) {
    QString name = programName;
    for (QChar& c : name) {
        // Only ASCII letters, digits, '-' and '_' survive: "Mi Programa.exe" becomes
        // "Mi_Programa_exe.lock".
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'_') {
            c = u'_';
        }
    }
    return name + QStringLiteral(".lock");
}

} // namespace

SingleInstance::SingleInstance() : SingleInstance(defaultLockDirectory()) {}

SingleInstance::SingleInstance(QString lockDirectory) : directory_(std::move(lockDirectory)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockFilePath(const QString& programName) const {
    return QDir(directory_).filePath(fileNameFor(programName));
}

SingleInstance::Outcome SingleInstance::acquire(const QString& programName) {
    if (isHeld() && heldName_ == programName) {
        return Outcome::Acquired;
    }
    // The old lock is dropped first, so a failure below leaves nothing held.
    lock_.reset();
    heldName_.clear();
    if (!QDir().mkpath(directory_)) {
        return Outcome::NotWritable;
    }
    auto lock = std::make_unique<QLockFile>(lockFilePath(programName));
    // Staleness by age would let a second copy in beside a long-running first one; only a lock
    // whose process has died is taken over (QLockFile checks the process id).
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        return lock->error() == QLockFile::LockFailedError ? Outcome::HeldByAnother : Outcome::NotWritable;
    }
    lock_ = std::move(lock);
    heldName_ = programName;
    return Outcome::Acquired;
}

bool SingleInstance::tryAcquire(const QString& programName) {
    return acquire(programName) == Outcome::Acquired;
}

bool SingleInstance::isHeld() const {
    return lock_ && lock_->isLocked();
}

} // namespace windows
