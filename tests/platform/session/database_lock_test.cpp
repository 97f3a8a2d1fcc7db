#include "platform/session/database_lock.h"
#include "tests/platform/session/child_process.h"
#include "tests/platform/session/other_account.h"
#include "tests/support/timeout_guard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace session {
namespace {

using namespace std::chrono_literals;
using testing_support::ChildProcess;

class DatabaseLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        QFile file(database());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QString database() const { return folder_.filePath(QStringLiteral("family.sqlite")); }

    // A session in another process that holds (or tries to take) the lock of `path`, in this
    // environment or another, under this account or another (a command prefix).
    static std::unique_ptr<ChildProcess> otherSession(const QString& path,
                                                      const std::vector<std::string>& environment = {},
                                                      const std::vector<std::string>& account = {}) {
        std::vector<std::string> line = account;
        line.insert(line.end(), {LOCK_HOLDER, "database", path.toStdString()});
        ChildProcess::Options options;
        if (!environment.empty())
            options.environment = testing_support::environmentWith(environment);
        return std::make_unique<ChildProcess>(line, options);
    }

    QTemporaryDir folder_;
};

// Every name of the database leads to the one lock, a hard link in another folder too; another
// database is another lock.
TEST_F(DatabaseLockTest, ASecondSessionIsKeptOutUnderEveryNameOfTheDatabaseUntilTheFirstEnds) {
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("sub")));
    const QString symbolic = folder_.filePath(QStringLiteral("enlace.sqlite"));
    ASSERT_TRUE(QFile::link(database(), symbolic));
    const QString hard = folder_.filePath(QStringLiteral("sub/copia.sqlite"));
    ASSERT_EQ(::link(QFile::encodeName(database()).constData(), QFile::encodeName(hard).constData()), 0);
    auto first = otherSession(database());
    ASSERT_EQ(first->readLine(10s), "held");

    const QString relative = QDir::current().relativeFilePath(database());
    for (const QString& name :
         {database(), symbolic, hard, folder_.filePath(QStringLiteral("sub/../family.sqlite")),
          folder_.path() + QStringLiteral("//./family.sqlite"), relative}) {
        SCOPED_TRACE(name.toStdString());
        DatabaseLock second;
        EXPECT_EQ(second.acquire(name), DatabaseLock::Outcome::HeldByAnother);
        EXPECT_FALSE(second.isHeld());
    }
    const QString otra = folder_.filePath(QStringLiteral("otra.sqlite"));
    ASSERT_TRUE(QFile(otra).open(QIODevice::WriteOnly));
    DatabaseLock other;
    EXPECT_EQ(other.acquire(otra), DatabaseLock::Outcome::Acquired);

    first->closeInput();
    EXPECT_EQ(first->wait(), 0);
    DatabaseLock second;
    EXPECT_EQ(second.acquire(hard), DatabaseLock::Outcome::Acquired);
    EXPECT_EQ(second.acquire(symbolic), DatabaseLock::Outcome::Acquired) << "asking again keeps the lock";
    auto third = otherSession(symbolic);
    EXPECT_EQ(third->readLine(10s), "busy") << "a session that came in by the hard link keeps the others out";
    EXPECT_EQ(third->wait(), 3);
}

// The lock is the file's, not a name's: a file put in the database's place is another database.
TEST_F(DatabaseLockTest, AFileThatTakesTheDatabasesPlaceIsAnotherDatabase) {
    DatabaseLock held;
    ASSERT_EQ(held.acquire(database()), DatabaseLock::Outcome::Acquired);
    const QString replacement = folder_.filePath(QStringLiteral("nueva.sqlite"));
    ASSERT_TRUE(QFile(replacement).open(QIODevice::WriteOnly));
    ASSERT_EQ(::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(database()).constData()),
              0);
    auto other = otherSession(database());
    EXPECT_EQ(other->readLine(10s), "held");
}

// The runtime and temporary folders differ between a desktop, a shell, cron or sudo: none of them
// decides where the lock is.
TEST_F(DatabaseLockTest, SessionsInDifferentEnvironmentsMeetTheOneLock) {
    QTemporaryDir places;
    ASSERT_TRUE(places.isValid());
    const auto environment = [&](const char* name) {
        const QString runtime = places.filePath(QStringLiteral("runtime-%1").arg(QLatin1String(name)));
        const QString temporary = places.filePath(QStringLiteral("tmp-%1").arg(QLatin1String(name)));
        EXPECT_TRUE(QDir().mkpath(runtime) && QDir().mkpath(temporary));
        return std::vector<std::string>{"XDG_RUNTIME_DIR=" + runtime.toStdString(),
                                        "TMPDIR=" + temporary.toStdString()};
    };
    auto desktop = otherSession(database(), environment("desktop"));
    ASSERT_EQ(desktop->readLine(10s), "held");
    auto shell = otherSession(database(), environment("shell"));
    EXPECT_EQ(shell->readLine(10s), "busy");
    EXPECT_EQ(shell->wait(), 3);
    auto bare = otherSession(database(), {"XDG_RUNTIME_DIR=", "TMPDIR="});
    EXPECT_EQ(bare->readLine(10s), "busy");
    EXPECT_EQ(bare->wait(), 3);

    desktop->closeInput();
    EXPECT_EQ(desktop->wait(), 0);
    auto later = otherSession(database(), environment("shell"));
    EXPECT_EQ(later->readLine(10s), "held");
}

// Two accounts share the family database in a folder both can write: each keeps the other out
// while it holds the database, and either comes in once it is free, also after the holder died.
TEST_F(DatabaseLockTest, ASecondAccountIsKeptOutWhileTheFirstHoldsAndComesInOnceItIsFree) {
    ASSERT_TRUE(testing_support::shareWithEveryAccount(folder_.path(), database()));
    const testing_support::OtherAccount account = testing_support::otherAccount(LOCK_HOLDER, database());
    if (!account.whyNot.empty())
        GTEST_SKIP() << account.whyNot;

    DatabaseLock root;
    ASSERT_EQ(root.acquire(database()), DatabaseLock::Outcome::Acquired);
    auto refused = otherSession(database(), {}, account.prefix);
    EXPECT_EQ(refused->readLine(10s), "busy");
    EXPECT_EQ(refused->wait(), 3);

    root.release();
    auto nobody = otherSession(database(), {}, account.prefix);
    ASSERT_EQ(nobody->readLine(10s), "held");
    EXPECT_EQ(root.acquire(database()), DatabaseLock::Outcome::HeldByAnother);
    nobody->signal(SIGKILL);
    nobody->wait();
    EXPECT_EQ(root.acquire(database()), DatabaseLock::Outcome::Acquired)
        << "the lock of a session that died is gone with it";
}

// The lock belongs to its open file description, not to the process: the start opens and closes
// the database file after taking it (the check of a damaged file, the engine itself), and a lock of
// the process would be gone with the first such close, under every name of the file.
TEST_F(DatabaseLockTest, ClosingAnotherDescriptorOfTheFileInTheSameProcessKeepsTheLock) {
    const QString hard = folder_.filePath(QStringLiteral("copia.sqlite"));
    ASSERT_EQ(::link(QFile::encodeName(database()).constData(), QFile::encodeName(hard).constData()), 0);
    DatabaseLock held;
    ASSERT_EQ(held.acquire(database()), DatabaseLock::Outcome::Acquired);
    for (const QString& name : {database(), hard}) {
        for (const int mode : {O_RDONLY, O_RDWR}) {
            const int fd = ::open(QFile::encodeName(name).constData(), mode | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            ::close(fd);
        }
    }
    sqlite3* engine = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(QFile::encodeName(database()).constData(), &engine, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(engine, "CREATE TABLE t (x)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(engine);

    auto other = otherSession(database());
    ASSERT_EQ(other->readLine(10s), "busy");
    EXPECT_EQ(other->wait(), 3);
    EXPECT_TRUE(held.isHeld());
}

// The session byte and the engine's own locks never meet: while one holds the session lock the
// engine of another process writes the file, and while the engine holds it exclusively a session
// still comes in (and is then kept out of the file by the engine, as before).
TEST_F(DatabaseLockTest, TheSessionLockAndTheEnginesLocksDoNotMeet) {
    const QByteArray path = QFile::encodeName(database());
    const auto run = [](sqlite3* db, const char* sql) {
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
        const std::string text = error ? error : "";
        sqlite3_free(error);
        EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << text;
    };
    for (const char* mode : {"DELETE", "WAL"}) {
        SCOPED_TRACE(mode);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        run(db, (std::string("PRAGMA journal_mode=") + mode).c_str());
        auto session = otherSession(database());
        ASSERT_EQ(session->readLine(10s), "held");
        run(db, "PRAGMA locking_mode=EXCLUSIVE");
        run(db, "BEGIN EXCLUSIVE");
        run(db, "CREATE TABLE IF NOT EXISTS t (x)");
        run(db, "INSERT INTO t VALUES (1)");
        auto whileWriting = otherSession(database());
        EXPECT_EQ(whileWriting->readLine(10s), "busy") << "the first session still holds it";
        session->closeInput();
        EXPECT_EQ(session->wait(), 0);
        auto next = otherSession(database());
        EXPECT_EQ(next->readLine(10s), "held") << "the engine's exclusive lock is no session's";
        run(db, "COMMIT");
        run(db, "INSERT INTO t VALUES (2)");
        sqlite3_close(db);
    }
}

// A file this account may only read, a folder or a FIFO at the database's path: told apart from
// another session, at once.
TEST_F(DatabaseLockTest, WhatCannotBeLockedIsToldApartFromAnotherSession) {
    const QString fifo = folder_.filePath(QStringLiteral("fifo.sqlite"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = folder_.filePath(QStringLiteral("carpeta.sqlite"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // A missing file is left to the opening, which says so.
    const struct {
        QString path;
        DatabaseLock::Outcome outcome;
        bool told;
    } cases[] = {
        {fifo, DatabaseLock::Outcome::NotAFile, true},
        {folder, DatabaseLock::Outcome::NotAFile, true},
        {folder_.filePath(QStringLiteral("no-hay.sqlite")), DatabaseLock::Outcome::Missing, false},
        {folder_.filePath(QStringLiteral("no-hay/family.sqlite")), DatabaseLock::Outcome::Missing, false},
        {database() + QStringLiteral("/family.sqlite"), DatabaseLock::Outcome::Missing, false},
        {QString(), DatabaseLock::Outcome::Missing, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        DatabaseLock lock;
        testkit::withTimeout(30s, "locking what is no database file",
                             [&] { EXPECT_EQ(lock.acquire(c.path), c.outcome); });
        EXPECT_FALSE(lock.isHeld());
        EXPECT_EQ(databaseLockProblem(c.path, lock).isEmpty(), !c.told);
    }

    // Read-only for this account; root writes any file, so it reads it as another account would.
    ASSERT_EQ(::chmod(QFile::encodeName(folder_.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(database()).constData(), 0444), 0);
    const bool asRoot = ::geteuid() == 0;
    if (asRoot)
        ::setfsuid(65534);
    DatabaseLock readOnly;
    const DatabaseLock::Outcome outcome = readOnly.acquire(database());
    if (asRoot)
        ::setfsuid(0);
    EXPECT_EQ(outcome, DatabaseLock::Outcome::ReadOnly);
    EXPECT_FALSE(readOnly.isHeld());
    EXPECT_EQ(databaseLockProblem(database(), readOnly),
              QStringLiteral("Esta cuenta no puede escribir en la base de datos \"%1\", y la aplicación "
                             "trabaja escribiendo en ella. Pida a quien administra el equipo permiso de "
                             "escritura sobre el archivo y su carpeta para esta cuenta, o abra la "
                             "aplicación con una cuenta que lo tenga.")
                  .arg(database()));
}

// A folder of another account (mode 0700) on the way to the file, or a file of another account that
// this one may not read (mode 0600): the file is there, out of this account's reach, and the user is
// told so rather than that it is missing, locked or only closed to writes.
TEST_F(DatabaseLockTest, AFileOrFolderThisAccountMayNotReachIsToldAsNoAccess) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "the tests do not run as root, so they cannot act as another account";
    struct Case {
        const char* what;
        mode_t folderMode;
        mode_t fileMode;
    };
    for (const Case& c :
         {Case{"a folder it may not enter", 0700, 0644}, Case{"a file it may not read", 0755, 0600}}) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(::chmod(QFile::encodeName(database()).constData(), c.fileMode), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder_.path()).constData(), c.folderMode), 0);
        ::setfsuid(65534);
        DatabaseLock lock;
        const DatabaseLock::Outcome outcome = lock.acquire(database());
        ::setfsuid(0);
        EXPECT_EQ(outcome, DatabaseLock::Outcome::NoAccess);
        EXPECT_FALSE(lock.isHeld());
        EXPECT_EQ(
            databaseLockProblem(database(), lock),
            QStringLiteral("Esta cuenta no tiene acceso a la base de datos \"%1\" o a la carpeta donde "
                           "está, y la aplicación trabaja escribiendo en ella. Pida a quien administra el "
                           "equipo permiso de lectura y escritura sobre el archivo y su carpeta para esta "
                           "cuenta, o abra la aplicación con una cuenta que lo tenga.")
                .arg(database()));
        EXPECT_EQ(lock.acquire(database()), DatabaseLock::Outcome::Acquired) << "its owner comes in";
    }
}

} // namespace
} // namespace session
