#include "platform/session/single_instance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace windows {

namespace {

QString defaultLockDirectory() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

QString fileNameFor(const QString& programName) {
    QString name = programName;
    for (QChar& c : name) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'_') {
            c = u'_';
        }
    }
    return name + QStringLiteral(".lock");
}

} // namespace

SingleInstance::SingleInstance() : SingleInstance(defaultLockDirectory()) {}

SingleInstance::SingleInstance(QString lockDirectory) : directory_(std::move(lockDirectory)) {}

SingleInstance::~SingleInstance() {
    release();
}

void SingleInstance::release() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
    heldName_.clear();
}

QString SingleInstance::lockFilePath(const QString& programName) const {
    return QDir(directory_).filePath(fileNameFor(programName));
}

SingleInstance::Outcome SingleInstance::acquire(const QString& programName) {
    if (isHeld() && heldName_ == programName) {
        return Outcome::Acquired;
    }
    release();
    if (!QDir().mkpath(directory_))
        return Outcome::NotWritable;
    // Read-only is enough to lock; not inherited by programs this one starts, which would
    // otherwise keep the lock after it ends.
    const int fd = ::open(QFile::encodeName(lockFilePath(programName)).constData(),
                          O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return Outcome::NotWritable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Outcome::HeldByAnother : Outcome::NotWritable;
    }
    descriptor_ = fd;
    heldName_ = programName;
    return Outcome::Acquired;
}

bool SingleInstance::tryAcquire(const QString& programName) {
    return acquire(programName) == Outcome::Acquired;
}

bool SingleInstance::isHeld() const {
    return descriptor_ >= 0;
}

} // namespace windows
