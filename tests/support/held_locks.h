#pragma once

#include "platform/session/database_lock.h"

#include <QFile>
#include <QString>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace testkit {

// The locks the kernel shows held on a file (/proc/locks).
struct HeldLocks {
    // Record locks of this process, the engine's kind, each range once: closing any other
    // descriptor of the file drops every one of them.
    int ownRecordLocks = 0;
    // An open-file-description lock on the session byte (session::kSessionLockByte).
    bool sessionByte = false;
};

namespace detail {

// One reading of /proc/locks for the file `id` ("fe:00:1234").
inline HeldLocks readLocks(const std::string& id) {
    HeldLocks held;
    const std::string self = std::to_string(::getpid());
    const std::string sessionByte = std::to_string(session::kSessionLockByte);
    std::set<std::string> ownRanges;
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, advisory, mode, pid, where, start, end;
        fields >> number >> kind >> advisory >> mode >> pid >> where >> start >> end;
        if (where != id) // a waiter's line ("->") names no file in that place either
            continue;
        if (kind == "POSIX" && pid == self)
            ownRanges.insert(mode + ' ' + start + ' ' + end);
        if (kind == "OFDLCK" && start == sessionByte)
            held.sessionByte = true;
    }
    held.ownRecordLocks = static_cast<int>(ownRanges.size());
    return held;
}

} // namespace detail

// The kernel writes /proc/locks a page at a time, and between two pages other processes take and
// drop locks, so one reading can show a lock twice or pass over it. Each range counts once, and
// the file is read until two readings agree: this process's own locks do not change meanwhile.
inline HeldLocks heldLocks(const QString& path) {
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return {};
    // As the kernel writes a file: device numbers in hexadecimal, the inode in decimal.
    char id[64];
    std::snprintf(id, sizeof id, "%02x:%02x:%llu", major(file.st_dev), minor(file.st_dev),
                  static_cast<unsigned long long>(file.st_ino));
    HeldLocks held = detail::readLocks(id);
    for (int reading = 0; reading < 50; ++reading) {
        const HeldLocks again = detail::readLocks(id);
        if (again.ownRecordLocks == held.ownRecordLocks && again.sessionByte == held.sessionByte)
            break;
        held = again;
    }
    return held;
}

} // namespace testkit
