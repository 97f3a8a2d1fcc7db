#include "installer/send_file_install.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <stdexcept>

namespace installer {

void instalaArchivoEnvio(const QString& rutaSistema) {
    const QString folder = rutaSistema + QStringLiteral("tmp");
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create " + folder.toStdString());
    QFile shipped(QStringLiteral(":/installer/env7724.txt"));
    if (!shipped.open(QIODevice::ReadOnly))
        throw std::runtime_error("the send configuration is missing from the program");
    QSaveFile target(folder + QStringLiteral("/env7724.txt"));
    if (!target.open(QIODevice::WriteOnly) || target.write(shipped.readAll()) < 0 || !target.commit())
        throw std::runtime_error("cannot write " + target.fileName().toStdString());
}

} // namespace installer
