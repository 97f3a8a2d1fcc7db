#include "platform/files/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace files {
namespace {

constexpr int kNameAttempts = 100;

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

    // Creates it in the target's folder, readable as a file created there normally is.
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
                return true;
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
    bool kept_ = false;
};

bool writeAll(int fd, const QByteArray& bytes) {
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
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

} // namespace

QString reasonOf(int errorNumber) {
    static const std::map<int, const char*> reasons = {
        {ENOSPC, "no queda espacio en el disco"},
        {EDQUOT, "no queda espacio en el disco"},
        {EFBIG, "el archivo pasaría del tamaño permitido"},
        {EACCES, "no tiene permiso para escribirlo"},
        {EPERM, "no tiene permiso para escribirlo"},
        {EROFS, "el disco es de sólo lectura"},
        {ENOENT, "la carpeta no existe"},
        {ENOTDIR, "la carpeta no existe"},
        {EISDIR, "hay una carpeta con ese nombre"},
        {EEXIST, "ya existe un archivo con ese nombre"},
        {EIO, "falló el disco al escribir"},
        {ENAMETOOLONG, "el nombre es demasiado largo"},
    };
    const auto it = reasons.find(errorNumber);
    const QString reason = QString::fromUtf8(it != reasons.end() ? it->second : "el sistema no lo permitió");
    return reason + QStringLiteral(" (") +
           QString::fromStdString(std::generic_category().message(errorNumber)) + QLatin1Char(')');
}

QString WriteResult::message() const {
    return QStringLiteral("No se puede escribir el archivo \"%1\": %2.").arg(path, reason);
}

WriteResult writeWhole(const QString& path, const QByteArray& bytes, Mode mode) {
    const QByteArray target = QFile::encodeName(path);
    struct stat existing {};
    const bool exists = ::lstat(target.constData(), &existing) == 0;
    if (exists && mode == Mode::CreateNew)
        return {WriteResult::Status::Exists, path, reasonOf(EEXIST)};
    // A file its owner made read-only stays as it is, as it would with a write in place.
    if (exists && S_ISREG(existing.st_mode) && ::access(target.constData(), W_OK) != 0)
        return failed(path, errno);

    Descriptor file;
    Temporary temporary;
    if (!temporary.create(file, path))
        return failed(path, errno);
    if (exists && S_ISREG(existing.st_mode) && mode == Mode::Replace) {
        // The permissions are kept where the system allows; the contents matter more than they.
        (void)::fchmod(file.get(), existing.st_mode & 07777);
    }
    if (!writeAll(file.get(), bytes) || ::fsync(file.get()) != 0 || !file.close())
        return failed(path, errno);

    if (mode == Mode::CreateNew) {
        if (!moveNoReplace(temporary, target.constData())) {
            if (errno == EEXIST)
                return {WriteResult::Status::Exists, path, reasonOf(EEXIST)};
            return failed(path, errno);
        }
        return {WriteResult::Status::Written, path, {}};
    }
    if (::rename(temporary.path(), target.constData()) != 0)
        return failed(path, errno);
    temporary.keep();
    return {WriteResult::Status::Written, path, {}};
}

} // namespace files
