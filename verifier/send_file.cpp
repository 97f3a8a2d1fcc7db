#include "verifier/send_file.h"

#include "platform/files/whole_file.h"
#include "platform/text/cp1252.h"
#include "platform/text/vb_string.h"
#include "schema/return_key.h"
#include "verifier/messages.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <unistd.h>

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
    // A link in the work folder is replaced, not followed: it could point anywhere.
    return files::writeWhole(path, vb::toCp1252(schema::formulario() + text::kErrorMark + QStringLiteral("\r\n")))
        .reason;
}

} // namespace verifier

namespace verifier {

QString RetiraEnvio(const QString& path) {
    // A link is removed itself, never what it points at.
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return {};
    return files::reasonOf(errno);
}

} // namespace verifier
