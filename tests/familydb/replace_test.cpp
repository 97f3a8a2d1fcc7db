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
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>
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

// Sessions keep trying to start while familydb makes the demo again. A session that gets in meets a
// whole demo, the old one or the new; a run that finds a session in the database at its start
// refuses and leaves it whole. Each round lets the run start a little longer before the sessions
// begin, so that on a slow build too some run takes the database first.
TEST(FamilydbWhileSessionsStart, NoSessionMeetsAHalfMadeOrEmptiedDatabase) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const DemoRun first = demo(folder.path());
    ASSERT_EQ(first.exitCode, 0) << first.errorOutput.toStdString();
    const QString database = folder.filePath(QString::fromLatin1(familydb::kDatabaseName));
    const Contents whole = contentsOf(database);
    ASSERT_EQ(whole.sent, 1);

    int made = 0;
    int sessions = 0;
    for (int round = 0; round < 8 && made < 2; ++round) {
        SCOPED_TRACE(round);
        QProcess run;
        startDemo(run, folder.path());
        ASSERT_TRUE(run.waitForStarted());
        run.waitForFinished(20 << round);
        while (run.state() != QProcess::NotRunning) {
            {
                DatabaseLock session;
                if (session.acquire(database) == DatabaseLock::Outcome::Acquired) {
                    ++sessions;
                    EXPECT_EQ(contentsOf(database), whole);
                }
            }
            run.waitForFinished(5);
        }
        const DemoRun ended = finish(run);
        if (ended.exitCode == 0) {
            ++made;
        } else {
            EXPECT_EQ(ended.errorOutput.toStdString(),
                      (QStringLiteral("familydb: ") +
                       session::databaseLockProblem(database, DatabaseLock::Outcome::HeldByAnother) +
                       QLatin1Char('\n'))
                          .toStdString());
        }
        EXPECT_EQ(contentsOf(database), whole);
    }
    EXPECT_GT(made, 0) << "every run met a session at its start";
    EXPECT_GT(sessions, 0);
}

} // namespace
