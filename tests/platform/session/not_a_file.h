#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <sys/stat.h>

namespace session::testing_support {

// What may stand where a lock file belongs without being a regular file, each made at a path.
struct NotAFile {
    const char* what;
    bool (*make)(const QString& path);
};

inline constexpr NotAFile kNotRegularFiles[] = {
    {"a FIFO", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
    {"a folder", [](const QString& path) { return QDir().mkdir(path); }},
    {"a link to a regular file",
     [](const QString& path) {
         const QString target = path + QStringLiteral(".target");
         return QFile(target).open(QIODevice::WriteOnly) && QFile::link(target, path);
     }},
};

// Takes away what make() put at the path.
inline void removeNotAFile(const QString& path) {
    if (!QFile::remove(path))
        QDir().rmdir(path);
    QFile::remove(path + QStringLiteral(".target"));
}

} // namespace session::testing_support
