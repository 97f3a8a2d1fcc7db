#include "familydb/database_replacement.h"

#include "platform/db/database.h"
#include "platform/files/system_error.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace familydb {

namespace {

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

bool exists(const QString& path, struct stat* info = nullptr) {
    struct stat found {};
    const bool there = ::lstat(encoded(path).constData(), &found) == 0;
    if (info != nullptr)
        *info = found;
    return there;
}

QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

QString failure(const QString& target, const QString& why) {
    return QStringLiteral("No se puede reemplazar la base de datos \"%1\": %2.").arg(target, why);
}

[[noreturn]] void fail(const QString& target, const QString& why) {
    throw std::runtime_error(failure(target, why).toStdString());
}

// Why this account could not remove `path` (there, as `info` says) from its folder; empty when it
// can. Root is taken to be allowed to remove any file.
QString removalProblem(const QString& path, const struct stat& info) {
    const QString folder = folderOf(path);
    if (::faccessat(AT_FDCWD, encoded(folder).constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return QStringLiteral("esta cuenta no puede quitar archivos de la carpeta \"%1\" (%2)")
            .arg(folder, files::systemErrorText(errno));
    struct stat where {};
    if (::stat(encoded(folder).constData(), &where) != 0)
        return QStringLiteral("no se puede examinar la carpeta \"%1\" (%2)")
            .arg(folder, files::systemErrorText(errno));
    const uid_t me = ::geteuid();
    if ((where.st_mode & S_ISVTX) != 0 && me != 0 && info.st_uid != me && where.st_uid != me)
        return QStringLiteral("el archivo \"%1\" es de otra cuenta, y la carpeta \"%2\" solo deja quitar a "
                              "cada cuenta sus propios archivos. Pida a esa cuenta, o a quien administra el "
                              "equipo, que lo quite, o rehaga la demostración con la cuenta dueña del "
                              "archivo")
            .arg(path, folder);
    return {};
}

// One name changed, undone in reverse when a later step fails.
struct Move {
    QString from;
    QString to;
};

void undo(std::vector<Move>& moves, QStringList& lost) {
    while (!moves.empty()) {
        const Move& move = moves.back();
        if (::rename(encoded(move.to).constData(), encoded(move.from).constData()) != 0)
            lost << QStringLiteral("\"%1\" quedó como \"%2\"").arg(move.from, move.to);
        moves.pop_back();
    }
}

// Forces the folder's entries (the names just changed) to the disk; a failure loses nothing that
// is not on the disk already, so it is not told.
void syncFolder(const QString& folder) {
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

QString replacementProblem(const QString& target) {
    QStringList names{target};
    for (const char* suffix : db::kEngineEndings)
        names << target + QLatin1String(suffix);
    for (const QString& name : names) {
        struct stat info {};
        if (!exists(name, &info))
            continue;
        if (const QString why = removalProblem(name, info); !why.isEmpty())
            return failure(target, why + QStringLiteral(". No se cambió nada"));
    }
    return {};
}

DatabaseReplacement::DatabaseReplacement(const QString& target)
    : target_(QFileInfo(target).absoluteFilePath()) {
    struct stat old {};
    const bool replacing = ::stat(encoded(target_).constData(), &old) == 0;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 16; ++tries) {
        QString suffix;
        for (int i = 0; i < 6; ++i)
            suffix += QLatin1Char(static_cast<char>('a' + QRandomGenerator::global()->bounded(26)));
        staged_ = target_ + QStringLiteral(".nueva-") + suffix;
        fd = ::open(encoded(staged_).constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST)
            fail(target_, QStringLiteral("no se puede crear el archivo \"%1\" (%2)")
                              .arg(staged_, files::systemErrorText(errno)));
    }
    if (fd < 0)
        fail(
            target_,
            QStringLiteral("no se puede crear un archivo nuevo en la carpeta \"%1\"").arg(folderOf(target_)));
    // Every account that used the old database uses the new one.
    QString why;
    if (replacing) {
        struct stat made {};
        const bool asRoot = ::geteuid() == 0;
        if (::fstat(fd, &made) != 0 ||
            ((made.st_gid != old.st_gid || (asRoot && made.st_uid != old.st_uid)) &&
             ::fchown(fd, asRoot ? old.st_uid : static_cast<uid_t>(-1), old.st_gid) != 0))
            why = QStringLiteral("el archivo nuevo no puede tomar el grupo de la base de datos anterior (%1)")
                      .arg(files::systemErrorText(errno));
        else if (::fchmod(fd, old.st_mode & 07777) != 0)
            why = QStringLiteral("el archivo nuevo no puede tomar los permisos de la base de datos anterior "
                                 "(%1)")
                      .arg(files::systemErrorText(errno));
    }
    ::close(fd);
    if (!why.isEmpty()) {
        ::unlink(encoded(staged_).constData());
        fail(target_, why);
    }
}

DatabaseReplacement::~DatabaseReplacement() {
    if (placed_)
        return;
    // Only names this made: the new file, and what the engine made beside it. A name that cannot go
    // is left, nothing reads it, and a destructor has no one to tell.
    for (const char* suffix : db::kEngineEndings)
        ::unlink(encoded(staged_ + QLatin1String(suffix)).constData());
    ::unlink(encoded(staged_).constData());
}

void DatabaseReplacement::place() {
    for (const char* suffix : db::kEngineEndings) {
        if (exists(staged_ + QLatin1String(suffix)))
            fail(target_,
                 QStringLiteral("la base de datos nueva \"%1\" no se cerró del todo (queda su archivo "
                                "\"%2\")")
                     .arg(staged_, staged_ + QLatin1String(suffix)));
    }
    {
        // Its bytes on the disk before it takes the name.
        const int fd = ::open(encoded(staged_).constData(), O_RDONLY | O_CLOEXEC);
        const bool synced = fd >= 0 && ::fsync(fd) == 0;
        const int e = errno;
        if (fd >= 0)
            ::close(fd);
        if (!synced)
            fail(target_, QStringLiteral("la base de datos nueva \"%1\" no se puede guardar en el disco (%2)")
                              .arg(staged_, files::systemErrorText(e)));
    }
    // The old engine's files leave the name under names no database reads, and come back should
    // the new file not take it.
    std::vector<Move> moves;
    QString why;
    for (const char* suffix : db::kEngineEndings) {
        const Move move{target_ + QLatin1String(suffix), staged_ + QStringLiteral(".anterior") + suffix};
        if (!exists(move.from))
            continue;
        if (::rename(encoded(move.from).constData(), encoded(move.to).constData()) != 0) {
            why = QStringLiteral("no se puede quitar el archivo \"%1\" (%2)")
                      .arg(move.from, files::systemErrorText(errno));
            break;
        }
        moves.push_back(move);
    }
    if (why.isEmpty() && ::rename(encoded(staged_).constData(), encoded(target_).constData()) != 0)
        why = QStringLiteral("la base de datos nueva no puede tomar su nombre (%1)")
                  .arg(files::systemErrorText(errno));
    if (!why.isEmpty()) {
        QStringList lost;
        undo(moves, lost);
        if (!lost.isEmpty())
            why += QStringLiteral("; ") + lost.join(QStringLiteral(", "));
        else
            why += QStringLiteral(". La base de datos quedó como estaba");
        fail(target_, why);
    }
    placed_ = true;
    // The old engine's files belonged to the file just replaced, which nothing opens any more; one
    // that cannot go stays under its name of its own, which no database reads.
    for (const Move& move : moves)
        ::unlink(encoded(move.to).constData());
    syncFolder(folderOf(target_));
}

} // namespace familydb
