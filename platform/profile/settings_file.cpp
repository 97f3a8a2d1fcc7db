#include "platform/profile/settings_file.h"

#include "platform/files/system_error.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace profile {
namespace {

SettingsFile refused(const QString& problem) {
    return {SettingsFile::State::Refused, {}, problem};
}

SettingsFile unreadable(const QString& path, int error) {
    return refused(
        QStringLiteral("No se puede leer el archivo \"%1\": %2.").arg(path, files::systemErrorText(error)));
}

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

SettingsFile readSettingsFile(const QString& path, qint64 limit) {
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer. It has no
    // effect on the reads of a regular file, the only kind read below.
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return {};
        return unreadable(path, error);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return unreadable(path, errno);
    if (!S_ISREG(info.st_mode)) {
        return refused(QStringLiteral("\"%1\" no es un archivo común (es una carpeta, una tubería o un "
                                      "dispositivo) y no se lee.")
                           .arg(path));
    }
    const QString tooLarge =
        QStringLiteral("El archivo \"%1\" ocupa más de %2 bytes y no se lee.").arg(path).arg(limit);
    if (info.st_size > limit)
        return refused(tooLarge);

    // The file may still grow while it is read: never more than the limit.
    QByteArray content(static_cast<qsizetype>(info.st_size) + 1, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        if (total == content.size()) {
            if (total > limit)
                return refused(tooLarge);
            content.resize(static_cast<qsizetype>(std::min<qint64>(limit + 1, total * 2 + 4096)));
        }
        const ssize_t n =
            ::read(fd.get(), content.data() + total, static_cast<size_t>(content.size() - total));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return unreadable(path, errno);
        }
        if (n == 0)
            break;
        total += n;
    }
    if (total > limit)
        return refused(tooLarge);
    content.truncate(static_cast<qsizetype>(total));
    return {SettingsFile::State::Read, content, {}};
}

} // namespace profile
