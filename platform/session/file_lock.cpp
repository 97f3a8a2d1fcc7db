#include "platform/session/file_lock.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace session {

QString defaultLockFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

FileLock::~FileLock() {
    release();
}

void FileLock::release() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
}

LockOutcome FileLock::acquire(const QString& path) {
    release();
    // Read-only is enough to lock. Without O_NONBLOCK the opening of a FIFO would wait for a
    // writer that never comes; a link is not followed.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0)
        return LockOutcome::NotWritable;
    struct stat kind {};
    if (::fstat(fd, &kind) != 0 || !S_ISREG(kind.st_mode)) {
        ::close(fd);
        return LockOutcome::NotWritable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? LockOutcome::HeldByAnother : LockOutcome::NotWritable;
    }
    descriptor_ = fd;
    return LockOutcome::Acquired;
}

} // namespace session
