#include "returnform/validation/mens_file.h"

#include "platform/files/whole_file.h"
#include "platform/text/cp1252.h"

#include <QFile>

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
    if (!file.open(QIODevice::ReadOnly)) {
        if (error != nullptr)
            *error = file.errorString();
        return {};
    }
    return vb::fromCp1252(file.readAll());
}

} // namespace returnform::validation
