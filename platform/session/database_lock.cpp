#include "platform/session/database_lock.h"

#include <QFileInfo>

namespace session {

QString DatabaseLock::lockFilePath(const QString& databasePath) {
    const QFileInfo file(databasePath);
    const QString canonical = file.canonicalFilePath();
    return (canonical.isEmpty() ? file.absoluteFilePath() : canonical) + QStringLiteral(".lock");
}

DatabaseLock::Outcome DatabaseLock::acquire(const QString& databasePath) {
    return lock_.acquire(lockFilePath(databasePath));
}

QString databaseLockProblem(const QString& databasePath) {
    return QStringLiteral(
               "No se puede comprobar si otra sesión de la aplicación trabaja con la base de datos "
               "\"%1\": no se puede usar el archivo \"%2\", que debe ser un archivo común en una "
               "carpeta con permiso de escritura.")
        .arg(databasePath, DatabaseLock::lockFilePath(databasePath));
}

} // namespace session
