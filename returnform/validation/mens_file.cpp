#include "returnform/validation/mens_file.h"

#include "platform/files/system_error.h"
#include "platform/files/whole_file.h"
#include "platform/text/cp1252.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace returnform::validation {

QString rutaMens(const QString& sysPath) {
    return sysPath + QString::fromUtf16(kArchivoMens);
}

QString escribeMens(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += vb::toCp1252(line);
        bytes += "\r\n";
    }
    // Made again at every validation: not worth a wait for the disk.
    return files::writeWhole(path, bytes, files::Mode::Replace, files::Sync::Cached).reason;
}

QString leeMens(const QString& path, QString* error) {
    QFile file(path);
    if (!file.exists())
        return {};
    // Opened here, so that a failure is told in the user's words: the file's own error text is the
    // system's English one.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        if (error != nullptr)
            *error = files::systemErrorText(errno);
        return {};
    }
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        // Not adopted, so still ours to close; a descriptor just opened is always adopted.
        ::close(descriptor);
        if (error != nullptr)
            *error = files::systemErrorText(EBADF);
        return {};
    }
    return vb::fromCp1252(file.readAll());
}

} // namespace returnform::validation
