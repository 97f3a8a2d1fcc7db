#include "platform/session/database_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace session {

DatabaseLock::DatabaseLock(QString lockDirectory) : directory_(std::move(lockDirectory)) {}

QString DatabaseLock::lockFilePath(const QString& databasePath) const {
    // stat() follows symbolic links to the file; a hard link is the same inode already.
    struct stat file {};
    if (databasePath.isEmpty() || ::stat(QFile::encodeName(databasePath).constData(), &file) != 0)
        return {};
    return QDir(directory_.isEmpty() ? defaultLockFolder() : directory_)
        .filePath(QStringLiteral("base-%1-%2.lock")
                      .arg(static_cast<qulonglong>(file.st_dev))
                      .arg(static_cast<qulonglong>(file.st_ino)));
}

DatabaseLock::Outcome DatabaseLock::acquire(const QString& databasePath) {
    lock_.release();
    const QString path = lockFilePath(databasePath);
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).path()))
        return Outcome::NotWritable;
    return lock_.acquire(path);
}

QString databaseLockProblem(const QString& databasePath) {
    const QString lock = DatabaseLock().lockFilePath(databasePath);
    return QStringLiteral(
               "No se puede comprobar si otra sesión de la aplicación trabaja con la base de datos "
               "\"%1\": no se puede usar el archivo \"%2\", que debe ser un archivo común en una "
               "carpeta con permiso de escritura.")
        .arg(databasePath, lock.isEmpty() ? databasePath : lock);
}

} // namespace session
