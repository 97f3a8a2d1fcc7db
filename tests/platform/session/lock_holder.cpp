// Takes a lock in a process of its own, says what came of it ("held", "busy", "missing", "noaccess",
// "readonly", "notafile", "failed") and keeps the lock until its standard input ends: the
// single-instance lock of a program name in a folder, or the session lock of a database.
#include "platform/session/database_lock.h"
#include "platform/session/single_instance.h"

#include <cstdio>
#include <cstring>

namespace {

const char* said(session::DatabaseLock::Outcome outcome) {
    switch (outcome) {
    case session::DatabaseLock::Outcome::Acquired:
        return "held";
    case session::DatabaseLock::Outcome::HeldByAnother:
        return "busy";
    case session::DatabaseLock::Outcome::Missing:
        return "missing";
    case session::DatabaseLock::Outcome::NoAccess:
        return "noaccess";
    case session::DatabaseLock::Outcome::ReadOnly:
        return "readonly";
    case session::DatabaseLock::Outcome::NotAFile:
        return "notafile";
    case session::DatabaseLock::Outcome::Failed:
        break;
    }
    return "failed";
}

} // namespace

int main(int argc, char** argv) {
    const bool program = argc == 4 && std::strcmp(argv[1], "program") == 0;
    const bool database = argc == 3 && std::strcmp(argv[1], "database") == 0;
    if (!program && !database) {
        std::fputs("usage: lock_holder program LOCK_FOLDER PROGRAM_NAME | database DATABASE\n", stderr);
        return 2;
    }
    session::SingleInstance instance(QString::fromLocal8Bit(argv[2]));
    session::DatabaseLock lock;
    const char* outcome =
        program
            ? (instance.acquire(QString::fromLocal8Bit(argv[3])) == session::SingleInstance::Outcome::Acquired
                   ? "held"
                   : "busy")
            : said(lock.acquire(QString::fromLocal8Bit(argv[2])));
    std::puts(outcome);
    std::fflush(stdout);
    if (std::strcmp(outcome, "held") != 0)
        return 3;
    while (std::getchar() != EOF) {
    }
    return 0;
}
