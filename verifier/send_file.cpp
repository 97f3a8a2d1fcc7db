#include "verifier/send_file.h"

#include "platform/text/cp1252.h"
#include "platform/text/vb_string.h"
#include "verifier/messages.h"
#include "verifier/report_file.h"

#include <QFile>
#include <QFileInfo>

namespace verifier {

bool ExisteArchivo(const QString& path) {
    const QString trimmed = vb::Trim(path);
    const qsizetype slash = trimmed.lastIndexOf(u'/');
    if (slash >= 0 && !QFileInfo(trimmed.left(slash + 1)).isDir())
        return false;
    const QFileInfo info(trimmed);
    return info.exists() || info.isSymLink();
}

QString MarcaEnvioErrado(const QString& path) {
    QFile file;
    if (!createReplacing(file, path))
        return file.errorString();
    const QByteArray mark = vb::toCp1252(text::kForm + text::kErrorMark + QStringLiteral("\r\n"));
    if (file.write(mark) != mark.size() || !file.flush())
        return file.errorString();
    file.close();
    return file.error() == QFileDevice::NoError ? QString() : file.errorString();
}

} // namespace verifier
