#pragma once

#include "platform/session/database_lock.h"

#include <QFile>
#include <QString>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace testkit {

// The locks the kernel shows held on a file (/proc/locks).
struct HeldLocks {
    // Record locks of this process, the engine's kind: closing any other descriptor of the file
    // drops every one of them.
    int ownRecordLocks = 0;
    // An open-file-description lock on the session byte (session::kSessionLockByte).
    bool sessionByte = false;
};

inline HeldLocks heldLocks(const QString& path) {
    HeldLocks held;
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return held;
    // As the kernel writes a file: device numbers in hexadecimal, the inode in decimal.
    char id[64];
    std::snprintf(id, sizeof id, "%02x:%02x:%llu", major(file.st_dev), minor(file.st_dev),
                  static_cast<unsigned long long>(file.st_ino));
    const std::string self = std::to_string(::getpid());
    const std::string sessionByte = std::to_string(session::kSessionLockByte);
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, advisory, mode, pid, where, start;
        fields >> number >> kind >> advisory >> mode >> pid >> where >> start;
        if (where != id) // a waiter's line ("->") names no file in that place either
            continue;
        if (kind == "POSIX" && pid == self)
            ++held.ownRecordLocks;
        if (kind == "OFDLCK" && start == sessionByte)
            held.sessionByte = true;
    }
    return held;
}

} // namespace testkit
