// Takes a lock in a process of its own, says "held" or "busy", and keeps the lock until its
// standard input ends: the single-instance lock of a program name in a folder, or the session lock
// of a database (its lock files in the given folder, else where the programs keep them).
#include "platform/session/database_lock.h"
#include "platform/session/single_instance.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool program = argc == 4 && std::strcmp(argv[1], "program") == 0;
    const bool database = (argc == 3 || argc == 4) && std::strcmp(argv[1], "database") == 0;
    if (!program && !database) {
        std::fputs("usage: lock_holder program LOCK_FOLDER PROGRAM_NAME | database DATABASE [LOCK_FOLDER]\n",
                   stderr);
        return 2;
    }
    session::SingleInstance instance(QString::fromLocal8Bit(argv[2]));
    session::DatabaseLock lock = argc == 4 && database
                                     ? session::DatabaseLock(QString::fromLocal8Bit(argv[3]))
                                     : session::DatabaseLock();
    const bool held = program
                          ? instance.tryAcquire(QString::fromLocal8Bit(argv[3]))
                          : lock.acquire(QString::fromLocal8Bit(argv[2])) == session::LockOutcome::Acquired;
    std::puts(held ? "held" : "busy");
    std::fflush(stdout);
    if (!held)
        return 3;
    while (std::getchar() != EOF) {
    }
    return 0;
}
