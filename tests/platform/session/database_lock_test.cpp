#include "platform/session/database_lock.h"
#include "tests/platform/session/child_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

    // A session in another process that holds (or tries to take) the lock of `path`.
    static std::unique_ptr<ChildProcess> otherSession(const QString& path) {
        return std::make_unique<ChildProcess>(
            std::vector<std::string>{LOCK_HOLDER, "database", path.toStdString()}, ChildProcess::Options{});
    }

    QTemporaryDir folder_;
};

// Every name of the database leads to the one lock; another database is another lock.
TEST_F(DatabaseLockTest, ASecondSessionIsKeptOutUnderEveryNameOfTheDatabaseUntilTheFirstEnds) {
    const QString link = folder_.filePath(QStringLiteral("enlace.sqlite"));
    ASSERT_TRUE(QFile::link(database(), link));
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("sub")));
    auto first = otherSession(database());
    ASSERT_EQ(first->readLine(10s), "held");

    for (const QString& name : {database(), link, folder_.filePath(QStringLiteral("sub/../family.sqlite"))}) {
        SCOPED_TRACE(name.toStdString());
        DatabaseLock second;
        EXPECT_EQ(second.acquire(name), DatabaseLock::Outcome::HeldByAnother);
        EXPECT_FALSE(second.isHeld());
    }
    DatabaseLock other;
    EXPECT_EQ(other.acquire(folder_.filePath(QStringLiteral("otra.sqlite"))),
              DatabaseLock::Outcome::Acquired);

    first->closeInput();
    EXPECT_EQ(first->wait(), 0);
    DatabaseLock second;
    EXPECT_EQ(second.acquire(link), DatabaseLock::Outcome::Acquired);
    EXPECT_TRUE(QFile::exists(DatabaseLock::lockFilePath(database()))) << "the lock file is never removed";
}

TEST_F(DatabaseLockTest, TheOtherProcessIsKeptOutWhileThisOneHoldsAndComesInOnceItIsReleased) {
    DatabaseLock lock;
    ASSERT_EQ(lock.acquire(database()), DatabaseLock::Outcome::Acquired);
    auto refused = otherSession(database());
    EXPECT_EQ(refused->readLine(10s), "busy");
    EXPECT_EQ(refused->wait(), 3);

    lock.release();
    auto admitted = otherSession(database());
    EXPECT_EQ(admitted->readLine(10s), "held");
}

TEST_F(DatabaseLockTest, TheLockFileStandsBesideTheDatabase) {
    EXPECT_EQ(DatabaseLock::lockFilePath(database()), database() + QStringLiteral(".lock"));
}

} // namespace
} // namespace session
