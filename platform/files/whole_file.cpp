#include "platform/files/whole_file.h"

#include "platform/files/system_error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace files {
namespace {

constexpr int kNameAttempts = 100;

} // namespace

namespace detail {

// An open file descriptor, closed on every path that does not close it itself.
class Descriptor {
public:
    Descriptor() = default;
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    void reset(int fd) { fd_ = fd; }
    int get() const { return fd_; }
    // Some file systems report a failed write only here; false with errno set.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_ = -1;
};

// The new file beside the target, removed unless it took the target's name.
class Temporary {
public:
    ~Temporary() {
        if (!path_.isEmpty() && !kept_)
            ::unlink(path_.constData());
    }
    Temporary() = default;
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    // Creates it in the target's folder, readable as a file created there normally is. It is
    // locked while it lives, so that removeLeftovers() tells it from one whose writer died.
    bool create(Descriptor& file, const QString& target) {
        const QFileInfo info(target);
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const QString name = QStringLiteral("%1/.%2.%3.tmp")
                                     .arg(info.path(), info.fileName().left(40))
                                     .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
            const QByteArray encoded = QFile::encodeName(name);
            const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                file.reset(fd);
                path_ = encoded;
                // Between the creation and the lock another run may have taken it for a leftover and
                // removed it (it holds its lock only while it removes): then another name is tried.
                struct stat own {};
                if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &own) != 0)
                    return false;
                if (own.st_nlink == 0) {
                    path_.clear();
                    file.reset(-1);
                    ::close(fd);
                    continue;
                }
                // The lock lasts while this second descriptor is open, past the writer's close.
                lock_.reset(::dup(fd));
                return lock_.get() >= 0;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }
    const char* path() const { return path_.constData(); }
    void keep() { kept_ = true; }

private:
    QByteArray path_;
    Descriptor lock_;
    bool kept_ = false;
};

} // namespace detail

namespace {

using detail::Descriptor;
using detail::Temporary;

bool writeAll(int fd, const char* next, qint64 left) {
    while (left > 0) {
        const ssize_t n = ::write(fd, next, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        next += n;
        left -= n;
    }
    return true;
}

// Gives the new file the target's name without replacing anything standing there. A file
// system without that kind of rename gets a second name for the new file instead, refused as
// well when one stands there; the temporary name then goes with the Temporary.
bool moveNoReplace(Temporary& temporary, const char* to) {
    if (::renameat2(AT_FDCWD, temporary.path(), AT_FDCWD, to, RENAME_NOREPLACE) == 0) {
        temporary.keep();
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    return ::link(temporary.path(), to) == 0;
}

WriteResult failed(const QString& path, int error) {
    return {WriteResult::Status::Failed, path, reasonOf(error)};
}

// The new file as a device: each write reaches the disk at once and is checked. After a failed
// one every later write is refused too, so that nothing after a hole reaches the file.
class StagedDevice : public QIODevice {
public:
    explicit StagedDevice(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

    bool isSequential() const override { return true; }
    int error() const { return error_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (error_ == 0 && !writeAll(fd_, data, size)) {
            error_ = errno;
            setErrorString(reasonOf(error_));
        }
        return error_ == 0 ? size : -1;
    }

private:
    int fd_;
    int error_ = 0;
};

} // namespace

QString reasonOf(int errorNumber) {
    // Where the writer knows more than the number says.
    switch (errorNumber) {
    case EACCES:
    case EPERM:
        return QStringLiteral("no tiene permiso para escribirlo");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("la carpeta no existe");
    case EIO:
        return QStringLiteral("falló el disco al escribir");
    default:
        return systemErrorText(errorNumber);
    }
}

QString WriteResult::message() const {
    return QStringLiteral("No se puede escribir el archivo \"%1\": %2.").arg(path, reason);
}

namespace {

// The read and write bits the folder gives its group, when the new file belongs to that group (as every
// file made in a set-group-ID folder does): the next account of the group replaces the file as it may
// the folder's other names, whatever the umask of the account that made it. Never more than the folder
// gives its group: no bit for other accounts (what the umask gave them stays), nothing when the file is
// of another group.
mode_t sharedWithGroup(const QByteArray& folder, gid_t fileGroup) {
    struct stat info {};
    // A folder that cannot be looked at shares nothing; the file keeps what the umask gave it.
    if (::stat(folder.constData(), &info) != 0 || info.st_gid != fileGroup)
        return 0;
    return info.st_mode & (S_IRGRP | S_IWGRP);
}

// The checks, then the bytes into `temporary`, synced and closed: Written when the file only waits
// to take the target's name.
WriteResult writeBeside(const QString& path, const std::function<void(QIODevice&)>& produce, Mode mode,
                        Sync sync, Temporary& temporary) {
    const QByteArray target = QFile::encodeName(path);
    struct stat existing {};
    const bool exists = ::lstat(target.constData(), &existing) == 0;
    if (exists && mode == Mode::CreateNew)
        return {WriteResult::Status::Exists, path, reasonOf(EEXIST)};
    // A file made read-only to every account stays as it is, for every account. One that only another
    // account may write is replaced all the same: the name is the folder's, and the rename below needs
    // nothing but the right to write the folder, as the next account of a shared folder has.
    if (exists && S_ISREG(existing.st_mode) && (existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return failed(path, EACCES);
    // Known now rather than when the new file would take the name.
    if (exists && S_ISDIR(existing.st_mode))
        return failed(path, EISDIR);

    Descriptor file;
    if (!temporary.create(file, path))
        return failed(path, errno);
    struct stat created {};
    if (::fstat(file.get(), &created) != 0)
        return failed(path, errno);
    // The old file's permissions are kept, and the folder's group shares the new one as it shares the
    // folder, where the system allows; the contents matter more than they.
    mode_t permissions = created.st_mode & 07777;
    if (exists && S_ISREG(existing.st_mode) && mode == Mode::Replace)
        permissions = existing.st_mode & 07777;
    permissions |= sharedWithGroup(QFile::encodeName(QFileInfo(path).path()), created.st_gid);
    if (permissions != (created.st_mode & 07777))
        (void)::fchmod(file.get(), permissions);
    StagedDevice device(file.get());
    try {
        produce(device);
    } catch (...) {
        // A producer whose write failed tells it in its own words, without the file's name or
        // the reason; the result tells both.
        if (device.error() == 0)
            throw;
    }
    if (device.error() != 0)
        return failed(path, device.error());
    if ((sync == Sync::ToDisk && ::fsync(file.get()) != 0) || !file.close())
        return failed(path, errno);
    return {WriteResult::Status::Written, path, {}};
}

// Bytes known at once, as a producer; a failed write is the device's to tell.
std::function<void(QIODevice&)> writing(const QByteArray& bytes) {
    return [&bytes](QIODevice& file) { file.write(bytes); };
}

// A leftover of a writer: "." + a name + "." + eight hex digits + ".tmp", as Temporary names it.
bool leftoverName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.[0-9a-f]{8}\\.tmp$"));
    return pattern.match(name).hasMatch();
}

} // namespace

StagedFile::StagedFile(const QString& path, const QByteArray& bytes, Mode mode, Sync sync)
    : StagedFile(path, writing(bytes), mode, sync) {}

StagedFile::StagedFile(const QString& path, const std::function<void(QIODevice&)>& produce, Mode mode,
                       Sync sync)
    : mode_(mode), temporary_(std::make_unique<Temporary>()) {
    result_ = writeBeside(path, produce, mode, sync, *temporary_);
    if (!result_.written())
        temporary_.reset();
}

StagedFile::~StagedFile() = default;

WriteResult StagedFile::place() {
    if (!temporary_)
        return result_;
    const QByteArray target = QFile::encodeName(result_.path);
    if (mode_ == Mode::CreateNew) {
        if (!moveNoReplace(*temporary_, target.constData())) {
            if (errno == EEXIST)
                return {WriteResult::Status::Exists, result_.path, reasonOf(EEXIST)};
            return failed(result_.path, errno);
        }
    } else {
        if (::rename(temporary_->path(), target.constData()) != 0)
            return failed(result_.path, errno);
        temporary_->keep();
    }
    temporary_.reset();
    return result_;
}

WriteResult StagedFile::link() {
    if (!temporary_)
        return result_;
    if (::link(temporary_->path(), QFile::encodeName(result_.path).constData()) == 0)
        return result_;
    if (errno == EEXIST)
        return {WriteResult::Status::Exists, result_.path, reasonOf(EEXIST)};
    // A file system without second names: the plain move, without a trace of the target.
    if (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == EMLINK)
        return place();
    return failed(result_.path, errno);
}

WriteResult writeWhole(const QString& path, const QByteArray& bytes, Mode mode, Sync sync) {
    return writeWhole(path, writing(bytes), mode, sync);
}

WriteResult writeWhole(const QString& path, const std::function<void(QIODevice&)>& produce, Mode mode,
                       Sync sync) {
    StagedFile staged(path, produce, mode, sync);
    const WriteResult result = staged.place();
    // What an earlier write of this file left when it was killed goes with this one.
    if (result.written())
        removeLeftovers(QFileInfo(path).path(), {.target = QFileInfo(path).fileName()});
    return result;
}

int removeLeftovers(const QString& folder, const Cleanup& cleanup) {
    int removed = 0;
    const QString prefix =
        cleanup.target.isEmpty() ? QStringLiteral(".") : u'.' + cleanup.target.left(40) + u'.';
    // Every name is read and judged here: a name filter would build its pattern on every call.
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        const QString name = entries.fileName();
        if (!name.startsWith(prefix) || !leftoverName(name))
            continue;
        const QString leftover = QDir(folder).filePath(name);
        const QByteArray path = QFile::encodeName(leftover);
        // "." + the target's name + "." + eight hex digits + ".tmp"
        const QString targetPath = QDir(folder).filePath(name.mid(1, name.size() - 14));
        struct stat named {};
        if (::lstat(path.constData(), &named) != 0 || !S_ISREG(named.st_mode))
            continue;
        // Asked before anything is opened: closing the database's file drops the engine's locks.
        if (cleanup.untouchable && (cleanup.untouchable(leftover) || cleanup.untouchable(targetPath)))
            continue;
        // A writer's hidden file has no name but its own and, once linked, its target's. One with
        // another name is some other file (the database, linked there, among them) and is not even
        // opened; nor is one that is its target too, unless the caller judges such targets.
        struct stat atTarget {};
        const bool targetToo = ::lstat(QFile::encodeName(targetPath).constData(), &atTarget) == 0 &&
                               atTarget.st_dev == named.st_dev && atTarget.st_ino == named.st_ino;
        if (named.st_nlink > (targetToo && cleanup.linked ? 2u : 1u))
            continue;
        Descriptor file;
        file.reset(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        // A live writer holds its lock; one that cannot be opened is not ours to judge.
        if (file.get() < 0 || ::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        struct stat opened {};
        if (::fstat(file.get(), &opened) != 0 || opened.st_dev != named.st_dev ||
            opened.st_ino != named.st_ino)
            continue;
        if (targetToo && cleanup.linked)
            cleanup.linked(targetPath);
        if (::unlink(path.constData()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace files
