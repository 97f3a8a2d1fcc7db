#include "platform/session/database_lock.h"
#include "tests/platform/session/child_process.h"
#include "tests/platform/session/not_a_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace session {
namespace {

using namespace std::chrono_literals;
using testing_support::ChildProcess;

class DatabaseLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(locks_.isValid());
        QFile file(database());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QString database() const { return folder_.filePath(QStringLiteral("family.sqlite")); }
    DatabaseLock lock() const { return DatabaseLock(locks_.path()); }

    // A session in another process that holds (or tries to take) the lock of `path`.
    std::unique_ptr<ChildProcess> otherSession(const QString& path) const {
        return std::make_unique<ChildProcess>(std::vector<std::string>{LOCK_HOLDER, "database",
                                                                       path.toStdString(),
                                                                       locks_.path().toStdString()},
                                              ChildProcess::Options{});
    }

    QTemporaryDir folder_;
    QTemporaryDir locks_;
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
        DatabaseLock second = lock();
        EXPECT_EQ(second.acquire(name), DatabaseLock::Outcome::HeldByAnother);
        EXPECT_FALSE(second.isHeld());
    }
    const QString otra = folder_.filePath(QStringLiteral("otra.sqlite"));
    ASSERT_TRUE(QFile(otra).open(QIODevice::WriteOnly));
    DatabaseLock other = lock();
    EXPECT_EQ(other.acquire(otra), DatabaseLock::Outcome::Acquired);

    first->closeInput();
    EXPECT_EQ(first->wait(), 0);
    DatabaseLock second = lock();
    EXPECT_EQ(second.acquire(hard), DatabaseLock::Outcome::Acquired);
    auto third = otherSession(symbolic);
    EXPECT_EQ(third->readLine(10s), "busy") << "a session that came in by the hard link keeps the others out";
    EXPECT_EQ(third->wait(), 3);
    EXPECT_TRUE(QFile::exists(second.lockFilePath(database()))) << "the lock file is never removed";
}

TEST_F(DatabaseLockTest, TheOtherProcessIsKeptOutWhileThisOneHoldsAndComesInOnceItIsReleased) {
    DatabaseLock held = lock();
    ASSERT_EQ(held.acquire(database()), DatabaseLock::Outcome::Acquired);
    auto refused = otherSession(database());
    EXPECT_EQ(refused->readLine(10s), "busy");
    EXPECT_EQ(refused->wait(), 3);

    held.release();
    auto admitted = otherSession(database());
    EXPECT_EQ(admitted->readLine(10s), "held");
}

// The lock is named after the file, not after a name of it: a file put in the database's place
// is another database.
TEST_F(DatabaseLockTest, TheLockFileIsTheFilesOwnInTheLockFolder) {
    const QString path = lock().lockFilePath(database());
    EXPECT_TRUE(path.startsWith(locks_.path() + QLatin1Char('/'))) << path.toStdString();
    EXPECT_FALSE(path.contains(QStringLiteral("family"))) << path.toStdString();
    const QString replacement = folder_.filePath(QStringLiteral("nueva.sqlite"));
    ASSERT_TRUE(QFile(replacement).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::remove(database()));
    ASSERT_TRUE(QFile::rename(replacement, database()));
    EXPECT_NE(lock().lockFilePath(database()), path);
}

TEST_F(DatabaseLockTest, AMissingDatabaseTakesNoLock) {
    DatabaseLock missing = lock();
    const QString path = folder_.filePath(QStringLiteral("no-hay.sqlite"));
    EXPECT_EQ(missing.lockFilePath(path), QString());
    EXPECT_EQ(missing.acquire(path), DatabaseLock::Outcome::NotWritable);
    EXPECT_FALSE(missing.isHeld());
}

// What stands at the lock's place and is no regular file is refused, and the message names it.
TEST_F(DatabaseLockTest, ALockThatIsNoRegularFileIsRefusedAndNamed) {
    const QString path = lock().lockFilePath(database());
    for (const testing_support::NotAFile& c : testing_support::kNotRegularFiles) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make(path));
        DatabaseLock refused = lock();
        EXPECT_EQ(refused.acquire(database()), DatabaseLock::Outcome::NotWritable);
        EXPECT_FALSE(refused.isHeld());
        testing_support::removeNotAFile(path);
    }
}

} // namespace
} // namespace session
