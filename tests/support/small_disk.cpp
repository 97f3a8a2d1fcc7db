/*
 * Mounts a size-limited tmpfs over a folder inside a mount namespace of this process's own, for
 * tests that watch writers meet a full or read-only disk. The constructor makes mounts private
 * once per process, then mounts. A failure at either step is kept in whyNot_ rather than thrown,
 * and the destructor detaches only a mount it made. fill and unfill work through one hidden filler
 * file inside the mount, and setReadOnly remounts it.
 */
#include "tests/support/small_disk.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <stdexcept>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace testkit {
namespace {

// Mounts made from here on are seen by this process (and the programs it starts) alone, and go
// away with it, whatever way the test ends.
QString privateMounts() {
    // Static, so unshare and the remount of / run once per process. Recursive MS_PRIVATE keeps
    // later mounts from propagating back to the namespace the process came from.
    static const QString failure = [] {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QStringLiteral("cannot mount a small file system here (%1); run the tests as root to "
                                  "include the full-disk cases")
                .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return QString();
    }();
    return failure;
}

QByteArray fillerOf(const QString& folder) {
    return QFile::encodeName(folder + QStringLiteral(".filler"));
}

} // namespace

SmallDisk::SmallDisk(qint64 bytes, const QString& folder) : bytes_(bytes) {
    folder_ = folder.isEmpty() ? dir_.path() : folder;
    // The trailing slash makes fillerOf name ".filler" inside the folder rather than beside it.
    if (!folder_.endsWith(u'/'))
        folder_ += u'/';
    whyNot_ = privateMounts();
    if (!whyNot_.isEmpty())
        return;
    const QByteArray options = QStringLiteral("size=%1,mode=0755").arg(bytes_).toLatin1();
    if (::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", 0, options.constData()) != 0) {
        whyNot_ = QStringLiteral("cannot mount a small file system over %1 (%2)")
                      .arg(folder_, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk() {
    // A detached unmount succeeds even while files under the folder are still open.
    if (mounted_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

void SmallDisk::fill(qint64 leaveFree) {
    const QByteArray filler = fillerOf(folder_);
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot create the filler of the small disk");
    const std::vector<char> chunk(4096, 'x');
    // Writes 4 KiB chunks until write fails, and only ENOSPC counts as full. Truncation then frees
    // leaveFree bytes: a filler of 520192 bytes with leaveFree 8192 becomes 512000, and one
    // smaller than leaveFree becomes empty.
    while (::write(fd, chunk.data(), chunk.size()) > 0) {
    }
    const bool full = errno == ENOSPC;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    const bool freed = leaveFree <= 0 || ::ftruncate(fd, size > leaveFree ? size - leaveFree : 0) == 0;
    ::close(fd);
    if (!full || !freed)
        throw std::runtime_error("cannot fill the small disk");
}

void SmallDisk::unfill() {
    ::unlink(fillerOf(folder_).constData());
}

bool SmallDisk::setReadOnly(bool readOnly) {
    const unsigned long flags = MS_REMOUNT | (readOnly ? static_cast<unsigned long>(MS_RDONLY) : 0UL);
    // The remount repeats the size option. Without MS_RDONLY it makes the disk writable again.
    const QByteArray options = QStringLiteral("size=%1").arg(bytes_).toLatin1();
    return ::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", flags, options.constData()) == 0;
}

} // namespace testkit
