// What a writer killed halfway leaves beside its target, and how the next run clears it. The
// writer runs in a child process (this program, with the child's case selected) killed with
// SIGKILL; ZEP_CRASH_ROUNDS sets how many moments are tried (5 by default).
#include "platform/files/whole_file.h"
#include "tests/platform/session/child_process.h"
#include "tests/support/held_locks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace files {
namespace {

using namespace std::chrono_literals;
using session::testing_support::ChildProcess;
using session::testing_support::environmentWith;

const char* const kTargetVariable = "ZEP_WRITER_CRASH_TARGET";
const char* const kModeVariable = "ZEP_WRITER_CRASH_MODE";
constexpr qsizetype kSize = 4 * 1024 * 1024;

QByteArray contents(char c) {
    return QByteArray(kSize, c);
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList everything(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

int crashRounds() {
    return qEnvironmentVariableIsSet("ZEP_CRASH_ROUNDS") ? qEnvironmentVariableIntValue("ZEP_CRASH_ROUNDS")
                                                         : 5;
}

// The child: "loop" replaces the target again and again; "staged" writes the new file beside it,
// says so and waits to be killed before it takes the name.
TEST(WriterCrash, Child) {
    const QString target = qEnvironmentVariable(kTargetVariable);
    if (target.isEmpty())
        GTEST_SKIP() << "run by the crash tests only";
    if (qEnvironmentVariable(kModeVariable) == QLatin1String("staged")) {
        StagedFile staged(target, contents('b'));
        ASSERT_TRUE(staged.staged());
        std::printf("staged\n");
        std::fflush(stdout);
        std::this_thread::sleep_for(60s);
        return;
    }
    for (int i = 0;; ++i)
        ASSERT_TRUE(writeWhole(target, contents(i % 2 == 0 ? 'b' : 'a')).written());
}

class WriterCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        target = folder.filePath(QStringLiteral("return.PRN"));
        ASSERT_TRUE(writeWhole(target, contents('a')).written());
    }

    std::unique_ptr<ChildProcess> start(const char* mode) {
        const std::string self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().toStdString();
        return std::make_unique<ChildProcess>(
            std::vector<std::string>{self, "--gtest_filter=WriterCrash.Child"},
            ChildProcess::Options{environmentWith({std::string(kTargetVariable) + "=" + target.toStdString(),
                                                   std::string(kModeVariable) + "=" + mode}),
                                  false});
    }

    // The target whole, old or new, and nothing else once the leftovers are cleared.
    void expectWholeAndClearedAfter(const char* moment) {
        const QByteArray now = bytesOf(target);
        EXPECT_TRUE(now == contents('a') || now == contents('b')) << moment << ": " << now.size() << " bytes";
        removeLeftovers(folder.path());
        EXPECT_EQ(everything(folder.path()), QStringList{QStringLiteral("return.PRN")}) << moment;
    }

    QTemporaryDir folder;
    QString target;
};

TEST_F(WriterCrashTest, AWriterKilledBeforeItsFileTookTheNameLeavesNothingAfterTheNextRun) {
    auto child = start("staged");
    std::optional<std::string> line;
    while ((line = child->readLine(30s)) && *line != "staged") {
    }
    ASSERT_EQ(line, "staged");
    child->signal(SIGKILL);
    child->wait();
    ASSERT_EQ(everything(folder.path()).size(), 2) << "the new file waits beside the target";
    EXPECT_EQ(bytesOf(target), contents('a'));
    // The next write of the same file clears it; so does a run that clears the whole folder.
    ASSERT_TRUE(writeWhole(target, contents('a')).written());
    EXPECT_EQ(everything(folder.path()), QStringList{QStringLiteral("return.PRN")});
}

TEST_F(WriterCrashTest, AWriterKilledAtAnyMomentLeavesNothingAfterTheNextRun) {
    const int rounds = crashRounds();
    for (int i = 1; i <= rounds; ++i) {
        auto child = start("loop");
        std::this_thread::sleep_for(std::chrono::milliseconds(50 + 250 * i / rounds));
        child->signal(SIGKILL);
        child->wait();
        expectWholeAndClearedAfter(std::to_string(i).c_str());
    }
}

// What a live writer holds is left alone: only a writer that died leaves a file to remove.
TEST_F(WriterCrashTest, TheFileOfALiveWriterIsLeftAlone) {
    StagedFile staged(target, contents('b'));
    ASSERT_TRUE(staged.staged());
    EXPECT_EQ(removeLeftovers(folder.path()), 0);
    EXPECT_EQ(everything(folder.path()).size(), 2);
    EXPECT_TRUE(staged.place().written());
    EXPECT_EQ(bytesOf(target), contents('b'));
    EXPECT_EQ(everything(folder.path()), QStringList{QStringLiteral("return.PRN")});
}

// Files that only look alike, and a link, are no leftovers of a writer.
TEST_F(WriterCrashTest, OnlyTheWritersOwnNamesAreRemoved) {
    for (const char* name :
         {".return.PRN.tmp", "return.PRN.0123abcd.tmp", ".return.PRN.0123ABCD.tmp", ".x.0123abc.tmp"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(target, folder.filePath(QStringLiteral(".return.PRN.0123abcd.tmp"))));
    EXPECT_EQ(removeLeftovers(folder.path()), 0);
    EXPECT_EQ(everything(folder.path()).size(), 6);
    ASSERT_TRUE(writeWhole(target, contents('b')).written());
    EXPECT_EQ(everything(folder.path()).size(), 6);
}

// A leftover that is its target too (a writer killed after StagedFile::link) has a second name the
// clean-up cannot tell from one someone else linked there: it is opened only for a caller that judges
// such targets, which is then asked about the target; the target stays unless the caller removes it.
TEST_F(WriterCrashTest, ALeftoverThatIsItsTargetTooIsOpenedOnlyForACallerThatJudgesIt) {
    const QString hidden = folder.filePath(QStringLiteral(".return.PRN.0123abcd.tmp"));
    ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(hidden).constData()), 0);
    EXPECT_EQ(removeLeftovers(folder.path()), 0);
    EXPECT_EQ(removeLeftovers(folder.path(), {.target = QStringLiteral("return.PRN")}), 0);
    EXPECT_EQ(everything(folder.path()).size(), 2);

    QStringList judged;
    EXPECT_EQ(removeLeftovers(folder.path(), {.linked = [&](const QString& path) { judged << path; }}), 1);
    EXPECT_EQ(judged, QStringList{target});
    EXPECT_EQ(everything(folder.path()), QStringList{QStringLiteral("return.PRN")});
    EXPECT_EQ(bytesOf(target), contents('a'));
}

// What the caller calls untouchable (the open database, whatever its name) is neither opened, which
// would drop the record locks this process holds on it, nor removed, nor is a leftover whose target it
// is: asked about each before anything is opened.
TEST_F(WriterCrashTest, WhatTheCallerCallsUntouchableIsNeitherOpenedNorRemoved) {
    const QString hidden = folder.filePath(QStringLiteral(".return.PRN.0123abcd.tmp"));
    const QString linkedHidden = folder.filePath(QStringLiteral(".kept.PRN.0123abcd.tmp"));
    const QString kept = folder.filePath(QStringLiteral("kept.PRN"));
    {
        QFile file(hidden);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(writeWhole(kept, "kept").written());
    ASSERT_EQ(::link(QFile::encodeName(kept).constData(), QFile::encodeName(linkedHidden).constData()), 0);
    // A lock of the engine's kind, which closing any descriptor of the file drops.
    const int held = ::open(QFile::encodeName(hidden).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    ASSERT_EQ(::fcntl(held, F_SETLK, &lock), 0);
    ASSERT_EQ(testkit::heldLocks(hidden).ownRecordLocks, 1);

    QStringList asked;
    const Cleanup cleanup{.untouchable =
                              [&](const QString& path) {
                                  asked << QFileInfo(path).fileName();
                                  return path == hidden || path == kept;
                              },
                          .linked = [](const QString&) { ADD_FAILURE() << "no target is judged"; }};
    EXPECT_EQ(removeLeftovers(folder.path(), cleanup), 0);
    EXPECT_TRUE(asked.contains(QStringLiteral(".return.PRN.0123abcd.tmp")));
    EXPECT_TRUE(asked.contains(QStringLiteral("kept.PRN")));
    EXPECT_EQ(testkit::heldLocks(hidden).ownRecordLocks, 1);
    EXPECT_EQ(everything(folder.path()).size(), 4);
    ::close(held);
}

} // namespace
} // namespace files
