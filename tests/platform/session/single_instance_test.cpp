/*
 * Checks SingleInstance's per-name lock against copies in other processes and within this one.
 * Other copies run the lock_holder program, which prints "held" or "busy" as its first line and
 * keeps the lock until its standard input ends. Tests therefore read that line before acting, and
 * close its input or kill it to let the lock go. Each test works in its own QTemporaryDir.
 */
#include "platform/session/single_instance.h"
#include "tests/platform/session/child_process.h"
#include "tests/platform/session/not_a_file.h"
#include "tests/support/timeout_guard.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace session {
namespace {

using namespace std::chrono_literals;
using testing_support::ChildProcess;

class SingleInstanceTest : public ::testing::Test {
protected:
    // A copy in another process that holds (or tries to take) the lock of "QZ7724".
    std::unique_ptr<ChildProcess> startOther() {
        return std::make_unique<ChildProcess>(
            std::vector<std::string>{LOCK_HOLDER, "program", folder_.path().toStdString(), "QZ7724"},
            ChildProcess::Options{});
    }

    QTemporaryDir folder_;
};

TEST_F(SingleInstanceTest, SecondCopyIsRefusedWhileTheFirstRunsAndAdmittedAfter) {
    ASSERT_TRUE(folder_.isValid());
    auto first = startOther();
    ASSERT_EQ(first->readLine(10s), "held");

    SingleInstance second(folder_.path());
    EXPECT_EQ(second.acquire("QZ7724"), SingleInstance::Outcome::HeldByAnother);
    EXPECT_FALSE(second.isHeld());
    EXPECT_EQ(second.acquire("QZ7725"), SingleInstance::Outcome::Acquired)
        << "another program's name is another lock";

    // Ending the helper's input ends its read loop, so it exits with 0 and gives up the lock;
    // waiting makes sure it is gone before the name is asked for again.
    first->closeInput();
    EXPECT_EQ(first->wait(), 0);
    EXPECT_EQ(second.acquire("QZ7724"), SingleInstance::Outcome::Acquired);
    EXPECT_TRUE(second.isHeld());
}

TEST_F(SingleInstanceTest, LockOfACopyThatDiedIsTakenOver) {
    ASSERT_TRUE(folder_.isValid());
    auto first = startOther();
    ASSERT_EQ(first->readLine(10s), "held");
    // SIGKILL leaves the helper no chance to tidy up, so its lock file stays behind, as the assert
    // checks; taking the lock afterwards shows a leftover file alone is not a held lock.
    first->signal(SIGKILL);
    first->wait();
    ASSERT_TRUE(QFileInfo::exists(SingleInstance(folder_.path()).lockFilePath("QZ7724")));

    SingleInstance second(folder_.path());
    EXPECT_EQ(second.acquire("QZ7724"), SingleInstance::Outcome::Acquired);
}

// What a copy killed at any moment may leave in the lock file never keeps the next one out, and
// the file stays where it is.
TEST_F(SingleInstanceTest, WhateverTheLockFileHoldsTheNextCopyStarts) {
    ASSERT_TRUE(folder_.isValid());
    const struct {
        const char* what;
        QByteArray contents;
    } cases[] = {
        {"empty, killed before anything was written", ""},
        {"the id of a process that has died", "2147483646\nQZ7724\nhost\n"},
        {"half an id", "21474"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case truncates and rewrites the same lock file, so one case's contents do not
        // carry into the next.
        const QString path = SingleInstance(folder_.path()).lockFilePath("QZ7724");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.contents);
        file.close();

        SingleInstance instance(folder_.path());
        EXPECT_EQ(instance.acquire("QZ7724"), SingleInstance::Outcome::Acquired);
        SingleInstance second(folder_.path());
        // A second object in the same process is refused as well, so the lock keeps out other
        // instances and not only other processes.
        EXPECT_EQ(second.acquire("QZ7724"), SingleInstance::Outcome::HeldByAnother);
        EXPECT_TRUE(QFileInfo::exists(path));
    }
}

TEST_F(SingleInstanceTest, OtherProcessIsRefusedWhileThisOneHolds) {
    ASSERT_TRUE(folder_.isValid());
    SingleInstance first(folder_.path());
    ASSERT_EQ(first.acquire("QZ7724"), SingleInstance::Outcome::Acquired);
    EXPECT_EQ(first.acquire("QZ7724"), SingleInstance::Outcome::Acquired) << "asking again keeps the lock";

    auto second = startOther();
    EXPECT_EQ(second->readLine(10s), "busy");
    // lock_holder exits with 3 whenever its outcome is anything but "held".
    EXPECT_EQ(second->wait(), 3);
}

TEST_F(SingleInstanceTest, ProgramNameCannotLeaveTheLockFolder) {
    ASSERT_TRUE(folder_.isValid());
    const SingleInstance instance(folder_.path());
    const QFileInfo lock(instance.lockFilePath("../../etc/QZ 7724"));
    EXPECT_EQ(lock.absolutePath(), QDir(folder_.path()).absolutePath());
    // Worked example: each of the six characters of "../../" becomes an underscore, the slash
    // before "QZ" and the blank become one more each, and ".lock" is appended, so the file lies
    // directly in the folder.
    EXPECT_EQ(lock.fileName(), "______etc_QZ_7724.lock");
}

TEST_F(SingleInstanceTest, UnwritableFolderIsNotMistakenForAnotherCopy) {
    ASSERT_TRUE(folder_.isValid());
    const QString file = folder_.filePath("not-a-folder");
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    // The folder would lie under a regular file, so it can never be made; the answer must be
    // NotWritable and not HeldByAnother.
    SingleInstance instance(file + "/locks");
    EXPECT_EQ(instance.acquire("QZ7724"), SingleInstance::Outcome::NotWritable);
}

// Only a regular file is taken as the lock. Whatever else stands at its path gets the same answer
// at once: a FIFO is neither waited on for a writer nor read.
TEST_F(SingleInstanceTest, WhatIsNoRegularFileAtTheLockPathIsRefusedAtOnce) {
    ASSERT_TRUE(folder_.isValid());
    for (const testing_support::NotAFile& c : testing_support::kNotRegularFiles) {
        SCOPED_TRACE(c.what);
        // Each case gets a lock name of its own ("a FIFO" becomes "a_FIFO"), so what one case made
        // never stands at the next case's path.
        const QString name = QString::fromLatin1(c.what).replace(u' ', u'_');
        SingleInstance instance(folder_.path());
        ASSERT_TRUE(c.make(instance.lockFilePath(name)));
        // The timeout turns a hang, such as an open blocking on the FIFO, into a failure instead
        // of a stuck run.
        testkit::withTimeout(30s, "taking a lock that is no regular file", [&] {
            EXPECT_EQ(instance.acquire(name), SingleInstance::Outcome::NotWritable);
        });
        EXPECT_FALSE(instance.isHeld());
    }
}

} // namespace
} // namespace session
