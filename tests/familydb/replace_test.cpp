// `familydb --demo` over a demo already there: the database is replaced whole or left as it was,
// whoever left the engine's files beside it and whatever session starts meanwhile.
#include "familydb/database_replacement.h"
#include "familydb/family_database.h"
#include "platform/db/database.h"
#include "platform/session/database_lock.h"
#include "tests/support/accounts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using session::DatabaseLock;

struct DemoRun {
    int exitCode = -1;
    QString errorOutput;
};

// familydb --demo on `folder`; `inChild` runs in the new process before the program starts.
void startDemo(QProcess& process, const QString& folder, const std::function<void()>& inChild = {}) {
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.start(QStringLiteral(FAMILYDB_PROGRAM), {QStringLiteral("--demo"), folder});
}

DemoRun finish(QProcess& process) {
    process.waitForFinished(120000);
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

DemoRun demo(const QString& folder, const std::function<void()>& inChild = {}) {
    QProcess process;
    startDemo(process, folder, inChild);
    return finish(process);
}

// What a folder holds, each entry with what would show a change: its file, size, owner, mode and
// time of change.
QStringList snapshot(const QString& folder) {
    QStringList entries;
    for (const QString& name :
         QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        struct stat info {};
        ::lstat(QFile::encodeName(QDir(folder).filePath(name)).constData(), &info);
        entries << QStringLiteral("%1 %2 %3 %4:%5 %6 %7.%8")
                       .arg(name)
                       .arg(info.st_ino)
                       .arg(info.st_size)
                       .arg(info.st_uid)
                       .arg(info.st_gid)
                       .arg(info.st_mode, 0, 8)
                       .arg(info.st_ctim.tv_sec)
                       .arg(info.st_ctim.tv_nsec);
    }
    return entries;
}

// What a whole demo holds: every table the installer makes, and the sent return.
struct Contents {
    int tables = 0;
    int sent = 0;
    bool operator==(const Contents&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Contents& c) {
        return out << c.tables << " tables, " << c.sent << " sent";
    }
};

// What the database holds; none of it ({-1, -1}) when it cannot be read as a demo (an emptied file,
// a table missing).
Contents contentsOf(const QString& database) {
    try {
        const auto opened = db::Database::open(database);
        return {
            opened->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'")).toInt(),
            opened->scalar(QStringLiteral("SELECT count(*) FROM HCAB")).toInt()};
    } catch (const db::DbError& e) {
        ADD_FAILURE() << e.what();
        return {-1, -1};
    }
}

std::function<void()> as(const testkit::Account& account) {
    return [account] {
        if (!testkit::becomeAccount(account))
            ::_exit(127);
    };
}

void own(const QString& path, const testkit::Account& account, mode_t mode) {
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::chown(name.constData(), account.uid, account.group), 0) << path.toStdString();
    ASSERT_EQ(::chmod(name.constData(), mode), 0) << path.toStdString();
}

// A shared folder that lets each account remove only its own files (mode 3777), where another
// account left the engine's files of the database: familydb cannot remove them, so it removes
// nothing, says why, and leaves every file as it was. Once they are its own, it replaces the
// database whole, which keeps the old one's group and permissions.
TEST(FamilydbInAStickyFolder, EngineFilesOfAnotherAccountKeepEverythingAsItWas) {
    if (const QString why = testkit::whyNoAccounts(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    const QString folder = root.filePath(QStringLiteral("compartida"));
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 03777), 0);
    const QString database = folder + QStringLiteral("/zep.sqlite");
    db::Database::open(database, {.create = true})->execute(QStringLiteral("CREATE TABLE mine (x)"));
    own(database, testkit::kAccountA, 0660);
    for (const char* suffix : {"-wal", "-shm"}) {
        QFile file(database + QLatin1String(suffix));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        file.close();
        own(file.fileName(), testkit::kAccountB, 0664);
    }
    const QStringList before = snapshot(folder);

    const DemoRun refused = demo(folder, as(testkit::kAccountA));

    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(
        refused.errorOutput.toStdString(),
        QStringLiteral("familydb: No se puede reemplazar la base de datos \"%1\": el archivo \"%1-wal\" "
                       "es de otra cuenta, y la carpeta \"%2\" solo deja quitar a cada cuenta sus propios "
                       "archivos. Pida a esa cuenta, o a quien administra el equipo, que lo quite, o "
                       "rehaga la demostración con la cuenta dueña del archivo. No se cambió nada.\n")
            .arg(database, folder)
            .toStdString());
    EXPECT_EQ(snapshot(folder).join(u'\n').toStdString(), before.join(u'\n').toStdString());

    for (const char* suffix : {"-wal", "-shm"})
        own(database + QLatin1String(suffix), testkit::kAccountA, 0664);
    const DemoRun replaced = demo(folder, as(testkit::kAccountA));

    ASSERT_EQ(replaced.exitCode, 0) << replaced.errorOutput.toStdString();
    EXPECT_EQ(testkit::ownershipOf(database).mode, 0660);
    EXPECT_EQ(testkit::ownershipOf(database).group, testkit::kAccountA.group);
    EXPECT_FALSE(db::Database::open(database)->tableExists(QStringLiteral("mine")));
    EXPECT_EQ(contentsOf(database).sent, 1);
    // The old engine's files went, and nothing made on the way is left.
    const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left.join(u' ').toStdString(), "1772437721057964.zip QZ000.INI zep.sqlite");
}

// The new database cannot take the name (a folder stands there): the old engine's file comes back, the
// new file goes, and the message says what is true of the database, which stayed as it was, and
// claims nothing of what the demo wrote before.
TEST(DatabaseReplacement, ANameThatCannotBeTakenLeavesTheDatabaseAsItWasAndSaysSo) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString target = folder.filePath(QStringLiteral("zep.sqlite"));
    ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/dentro")));
    QFile log(target + QStringLiteral("-wal"));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("log");
    log.close();
    const auto names = [&folder] {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
            .join(u' ');
    };
    const QString before = names();
    try {
        familydb::DatabaseReplacement replacement(target);
        replacement.place();
        ADD_FAILURE() << "the new database took the name of a folder";
    } catch (const std::runtime_error& e) {
        const QString told = QString::fromUtf8(e.what());
        EXPECT_TRUE(told.startsWith(QStringLiteral("No se puede reemplazar la base de datos \"%1\": la base "
                                                   "de datos nueva no puede tomar su nombre (")
                                        .arg(target)))
            << e.what();
        EXPECT_TRUE(told.endsWith(QStringLiteral("). La base de datos quedó como estaba."))) << e.what();
    }
    EXPECT_EQ(names().toStdString(), before.toStdString());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), "log");
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/dentro")).isDir());
}

// Keeps whoever opens a file of this account's waiting at the opening, through a write lease, until
// release(): the system holds the opener (up to its lease-break time, 45 s by default) and tells the
// holder with SIGIO, which is turned into a byte on a pipe.
class OpeningHold {
public:
    explicit OpeningHold(const QString& path) {
        // A system that breaks leases at once would let the opener go on by itself.
        QFile breakTime(QStringLiteral("/proc/sys/fs/lease-break-time"));
        if (breakTime.open(QIODevice::ReadOnly) && breakTime.readAll().trimmed().toInt() < 10) {
            whyNot_ = QStringLiteral("this system lets an opener past a lease within 10 seconds");
            return;
        }
        if (::pipe2(signalled_, O_CLOEXEC | O_NONBLOCK) != 0) {
            whyNot_ = QStringLiteral("no pipe");
            return;
        }
        notify = signalled_[1];
        struct sigaction action {};
        action.sa_handler = [](int) {
            const char byte = 1;
            [[maybe_unused]] const ssize_t written = ::write(notify, &byte, 1);
        };
        action.sa_flags = SA_RESTART;
        ::sigemptyset(&action.sa_mask);
        handling_ = ::sigaction(SIGIO, &action, &previous_) == 0;
        file_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (!handling_ || file_ < 0 || ::fcntl(file_, F_SETLEASE, F_WRLCK) != 0)
            whyNot_ = QStringLiteral("this file system gives no lease on \"%1\" (%2)")
                          .arg(path, QString::fromLocal8Bit(::strerror(errno)));
    }
    ~OpeningHold() {
        release();
        if (file_ >= 0)
            ::close(file_);
        if (handling_)
            ::sigaction(SIGIO, &previous_, nullptr);
        for (const int end : signalled_) {
            if (end >= 0)
                ::close(end);
        }
    }
    OpeningHold(const OpeningHold&) = delete;
    OpeningHold& operator=(const OpeningHold&) = delete;

    // Empty when the hold is in place; else why not, for a GTEST_SKIP.
    const QString& whyNot() const { return whyNot_; }

    // Waits until another process opens the file (true) or the process `pid` ends first (false).
    bool waitForOpening(pid_t pid) const {
        const int process = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
        if (process < 0) {
            ADD_FAILURE() << "no descriptor for the process " << pid;
            return false;
        }
        pollfd events[] = {{signalled_[0], POLLIN, 0}, {process, POLLIN, 0}};
        while (::poll(events, 2, -1) < 0 && errno == EINTR) {
        }
        ::close(process);
        return (events[0].revents & POLLIN) != 0;
    }

    void release() {
        if (file_ >= 0)
            ::fcntl(file_, F_SETLEASE, F_UNLCK);
    }

private:
    static inline volatile sig_atomic_t notify = -1; // the pipe's end the signal writes to

    int signalled_[2] = {-1, -1};
    int file_ = -1;
    bool handling_ = false; // SIGIO handled here, previous_ to be put back
    struct sigaction previous_ {};
    QString whyNot_;
};

ino_t fileNumber(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// A demo made once; its database whole.
class FamilydbWhileSessionsStart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        const DemoRun first = demo(folder.path());
        ASSERT_EQ(first.exitCode, 0) << first.errorOutput.toStdString();
        whole = contentsOf(database);
        ASSERT_EQ(whole.sent, 1);
    }

    QTemporaryDir folder;
    const QString database = folder.filePath(QString::fromLatin1(familydb::kDatabaseName));
    Contents whole;
};

// A run that finds a session in the database at its start refuses, says why, and leaves every file as
// it was.
TEST_F(FamilydbWhileSessionsStart, ARunThatFindsASessionRefusesAndLeavesTheDemoWhole) {
    const QStringList before = snapshot(folder.path());
    {
        DatabaseLock session;
        ASSERT_EQ(session.acquire(database), DatabaseLock::Outcome::Acquired);

        const DemoRun refused = demo(folder.path());

        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_EQ(refused.errorOutput.toStdString(),
                  (QStringLiteral("familydb: ") +
                   session::databaseLockProblem(database, DatabaseLock::Outcome::HeldByAnother) +
                   QLatin1Char('\n'))
                      .toStdString());
    }
    EXPECT_EQ(snapshot(folder.path()).join(u'\n').toStdString(), before.join(u'\n').toStdString());
    EXPECT_EQ(contentsOf(database), whole);
}

// A run holds the database from its start until the new demo has taken the name: sessions that try
// meanwhile are refused, and the old demo stays whole under the name. The run writes the archive last,
// after the new database is made and before it takes the name, opening the old archive first: held at
// that opening, the run is caught in the middle by construction. Sessions then keep trying while it
// ends; each that gets in meets a whole demo, the old or the new, which is there whole once it ends.
TEST_F(FamilydbWhileSessionsStart, WhileARunHoldsTheDatabaseSessionsAreRefusedAndNoneMeetsAHalfMadeDemo) {
    const QStringList archives = QDir(folder.path()).entryList({QStringLiteral("*.zip")}, QDir::Files);
    ASSERT_EQ(archives.size(), 1) << archives.join(u' ').toStdString();
    OpeningHold hold(folder.filePath(archives.front()));
    if (!hold.whyNot().isEmpty())
        GTEST_SKIP() << hold.whyNot().toStdString();
    const ino_t old = fileNumber(database);

    QProcess run;
    startDemo(run, folder.path());
    ASSERT_TRUE(run.waitForStarted());
    if (!hold.waitForOpening(static_cast<pid_t>(run.processId()))) {
        const DemoRun ended = finish(run);
        FAIL() << "the run ended without opening the old archive (" << ended.exitCode
               << "): " << ended.errorOutput.toStdString();
    }

    {
        DatabaseLock session;
        EXPECT_EQ(session.acquire(database), DatabaseLock::Outcome::HeldByAnother);
    }
    EXPECT_EQ(fileNumber(database), old);
    EXPECT_FALSE(QDir(folder.path()).entryList({QStringLiteral("zep.sqlite.nueva-*")}, QDir::Files).isEmpty())
        << "the new database is made beside the old one";
    EXPECT_EQ(contentsOf(database), whole);

    hold.release();
    while (run.state() != QProcess::NotRunning) {
        {
            DatabaseLock session;
            if (session.acquire(database) == DatabaseLock::Outcome::Acquired) {
                EXPECT_EQ(contentsOf(database), whole);
            }
        }
        run.waitForFinished(5);
    }
    const DemoRun made = finish(run);
    ASSERT_EQ(made.exitCode, 0) << made.errorOutput.toStdString();
    DatabaseLock session;
    ASSERT_EQ(session.acquire(database), DatabaseLock::Outcome::Acquired);
    EXPECT_NE(fileNumber(database), old) << "the new database took the name";
    EXPECT_EQ(contentsOf(database), whole);
}

} // namespace
