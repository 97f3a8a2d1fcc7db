#include "platform/session/database_lock.h"

#include "platform/db/database.h"
#include "platform/profile/family_settings.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace session {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The session byte, for F_OFD_SETLK.
struct flock sessionByte(short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = kSessionLockByte;
    range.l_len = 1;
    return range; // l_pid stays 0, as open-file-description locks require
}

} // namespace

DatabaseLock::~DatabaseLock() {
    release();
}

void DatabaseLock::release() {
    if (descriptor_ >= 0)
        ::close(descriptor_); // drops the lock with the open file description
    descriptor_ = -1;
}

DatabaseLock::Outcome DatabaseLock::answer(Outcome outcome, int error) {
    outcome_ = outcome;
    error_ = error;
    return outcome;
}

DatabaseLock::Outcome DatabaseLock::acquire(const QString& databasePath) {
    // A name given to another file between the opening and the lock (a database replaced whole by a
    // rename) is looked at again: a lock on the file it no longer names would keep no one out.
    constexpr int kLooks = 8;
    Outcome outcome = Outcome::Failed;
    for (int look = 0; look < kLooks; ++look) {
        bool renamed = false;
        outcome = lockNamed(databasePath, renamed);
        if (!renamed)
            return outcome;
    }
    release();
    return answer(Outcome::Failed, EAGAIN);
}

DatabaseLock::Outcome DatabaseLock::lockNamed(const QString& databasePath, bool& renamed) {
    const QByteArray path = QFile::encodeName(databasePath);
    struct stat named {};
    if (databasePath.isEmpty() || ::stat(path.constData(), &named) != 0) {
        const int e = databasePath.isEmpty() ? ENOENT : errno;
        release();
        const bool missing = e == ENOENT || e == ENOTDIR;
        return answer(missing ? Outcome::Missing : e == EACCES ? Outcome::NoAccess : Outcome::Failed, e);
    }
    struct stat held {};
    if (isHeld() && ::fstat(descriptor_, &held) == 0 && sameFile(held, named))
        return answer(Outcome::Acquired, 0);
    release();
    // Opened only after the check, so that a FIFO or a device is never opened at all.
    if (!S_ISREG(named.st_mode))
        return answer(Outcome::NotAFile, 0);

    // A write lock needs a descriptor open for writing. O_NONBLOCK: should the path have become a
    // FIFO since, its opening does not wait.
    int fd = -1;
    do {
        fd = ::open(path.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int e = errno;
        // A file it may not even read is out of its reach, not only closed to its writes.
        if (e == EACCES && db::outOfReach(databasePath))
            return answer(Outcome::NoAccess, e);
        const bool readOnly = e == EACCES || e == EPERM || e == EROFS || e == ETXTBSY;
        return answer(readOnly ? Outcome::ReadOnly : e == EISDIR ? Outcome::NotAFile : Outcome::Failed, e);
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        // Nothing of the engine's can be open on what is no regular file, so closing loses nothing.
        ::close(fd);
        return answer(Outcome::NotAFile, 0);
    }
    struct flock range = sessionByte(F_WRLCK);
    if (::fcntl(fd, F_OFD_SETLK, &range) != 0) {
        const int e = errno;
        ::close(fd);
        // The holder may hold a file the name no longer leads to.
        struct stat now {};
        renamed = ::stat(path.constData(), &now) != 0 || !sameFile(now, opened);
        return answer(e == EAGAIN || e == EACCES ? Outcome::HeldByAnother : Outcome::Failed, e);
    }
    // The lock is taken before the process opens the database, so closing loses none of the
    // engine's locks.
    struct stat now {};
    if (::stat(path.constData(), &now) != 0 || !sameFile(now, opened)) {
        ::close(fd);
        renamed = true;
        return answer(Outcome::Failed, EAGAIN);
    }
    descriptor_ = fd;
    return answer(Outcome::Acquired, 0);
}

QString databaseLockProblem(const QString& databasePath, const DatabaseLock& lock) {
    return databaseLockProblem(databasePath, lock.outcome(), lock.error());
}

QString databaseLockProblem(const QString& databasePath, DatabaseLock::Outcome outcome, int error) {
    const QString where = QStringLiteral("Corrija la ubicación de la base de datos en el archivo de "
                                         "configuración %1.")
                              .arg(profile::kFamilyIni);
    switch (outcome) {
    case DatabaseLock::Outcome::Acquired:
    case DatabaseLock::Outcome::Missing:
        return {};
    case DatabaseLock::Outcome::HeldByAnother:
        return QStringLiteral("Otra sesión de la aplicación trabaja con la base de datos \"%1\". Ciérrela y "
                              "vuelva a intentarlo.")
            .arg(databasePath);
    case DatabaseLock::Outcome::NoAccess:
        return db::noAccessText(databasePath);
    case DatabaseLock::Outcome::ReadOnly:
        return QStringLiteral("Esta cuenta no puede escribir en la base de datos \"%1\", y la aplicación "
                              "trabaja escribiendo en ella. Pida a quien administra el equipo permiso de "
                              "escritura sobre el archivo y su carpeta para esta cuenta, o abra la "
                              "aplicación con una cuenta que lo tenga.")
            .arg(databasePath);
    case DatabaseLock::Outcome::NotAFile:
        return QStringLiteral("\"%1\" no es un archivo de base de datos: en esa ruta hay una carpeta u otra "
                              "cosa que no es un archivo común. %2")
            .arg(databasePath, where);
    case DatabaseLock::Outcome::Failed:
        break;
    }
    QString why;
    QString what;
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        why = QStringLiteral("el archivo ya no está en esa ubicación.");
        what = where;
        break;
    case ENOLCK:
    case EOPNOTSUPP:
    case EINVAL:
        why = QStringLiteral("el disco o la carpeta compartida donde está no permite bloquear archivos.");
        what = QStringLiteral("Copie la base de datos a un disco que lo permita, como un disco local, y "
                              "ábrala desde allí.");
        break;
    case EAGAIN:
        why = QStringLiteral("otro programa cambia el archivo en este momento.");
        what = QStringLiteral("Espere a que termine y vuelva a intentarlo.");
        break;
    case EMFILE:
    case ENFILE:
    case ENOMEM:
        why = QStringLiteral("el sistema no tiene recursos libres para abrir el archivo.");
        what = QStringLiteral("Cierre otros programas y vuelva a intentarlo.");
        break;
    default:
        why = QStringLiteral("el sistema no permite abrir o bloquear el archivo (error %1).").arg(error);
        what = QStringLiteral("Compruebe que el disco donde está se puede usar y vuelva a intentarlo.");
        break;
    }
    return QStringLiteral("No se puede comprobar si otra sesión de la aplicación trabaja con la base de "
                          "datos \"%1\": %2 %3")
        .arg(databasePath, why, what);
}

} // namespace session
