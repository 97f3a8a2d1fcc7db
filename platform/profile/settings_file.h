#pragma once

#include <QByteArray>
#include <QString>

// Reading the small files at fixed paths that the programs trust (the settings file, the
// send configuration). Anything but a regular file is refused without opening it for a
// blocking read: a pipe would wait for a writer for ever and a device could read without end.
namespace profile {

// Far beyond any real settings or configuration file.
inline constexpr qint64 kSettingsFileLimit = 1024 * 1024;

struct SettingsFile {
    enum class State {
        Read,    // content holds the whole file
        Missing, // no file at the path
        Refused, // not a regular file, larger than the limit, or unreadable: see problem
    };
    State state = State::Missing;
    QByteArray content;
    QString problem; // names the file and what is wrong with it, in the user's language
};

SettingsFile readSettingsFile(const QString& path, qint64 limit = kSettingsFileLimit);

} // namespace profile
