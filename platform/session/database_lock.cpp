#include "platform/session/database_lock.h"

#include <QFileInfo>

namespace windows {

QString DatabaseLock::lockFilePath(const QString& databasePath) {
    const QFileInfo file(databasePath);
    const QString canonical = file.canonicalFilePath();
    return (canonical.isEmpty() ? file.absoluteFilePath() : canonical) + QStringLiteral(".lock");
}

DatabaseLock::Outcome DatabaseLock::acquire(const QString& databasePath) {
    return lock_.acquire(lockFilePath(databasePath));
}

} // namespace windows
