/*
 * Copies the send configuration built into the program's Qt resources into the "tmp" folder under
 * the installation path. It creates the folder first and throws std::runtime_error if the folder,
 * the resource or the write fails.
 */
#include "installer/send_file_install.h"

#include "platform/files/whole_file.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace installer {

void instalaArchivoEnvio(const QString& rutaSistema) {
    const QString folder = rutaSistema + QStringLiteral("tmp");
    if (!QDir().mkpath(folder))
        throw std::runtime_error("no se pudo crear la carpeta " + folder.toStdString());
    // The ":/" path names a Qt resource compiled into the program, not a file on disk.
    QFile shipped(QStringLiteral(":/installer/env7724.txt"));
    if (!shipped.open(QIODevice::ReadOnly))
        throw std::runtime_error("falta en el programa la configuración de envío");
    const files::WriteResult written =
        files::writeWhole(folder + QStringLiteral("/env7724.txt"), shipped.readAll());
    if (!written.written())
        throw std::runtime_error(written.message().toStdString());
}

} // namespace installer
