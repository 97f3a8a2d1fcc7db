// A save killed at any moment leaves the old return or the new one, never a mix. The save runs in
// a child process (this program, with the child's case selected), killed with SIGKILL at moments
// spread over its run; ZEP_CRASH_ROUNDS sets how many (5 by default).
#include "tests/returnform/save/save_fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <csignal>

namespace save_test {
namespace {

constexpr int kOldVouchers = 3;
constexpr int kNewVouchers = 4000;
const char* const kChildVariable = "ZEP_SAVE_CRASH_DB";

// The child: the new version of the return saved on the database the parent prepared.
TEST_F(SaveTest, CrashChild) {
    const QString path = qEnvironmentVariable(kChildVariable);
    if (path.isEmpty())
        GTEST_SKIP() << "run by the crash test only";
    installed_->openDatabase(path);
    engine_ = makeEngine();
    setControl(returnform::Control::TxtNumRuc, validation_test::kDeclarante);
    cleanReturn(3);
    set(100, "20,000");
    ASSERT_NE(save().desenlace, Desenlace::Fallo);
}

class SaveCrashTest : public SaveTest {
protected:
    // Runs the child on the file; kills it after `killAfterMs` (never when negative).
    qint64 runChild(const QString& path, qint64 killAfterMs) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildVariable), path);
        child.setProcessEnvironment(env);
        child.setProgram(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
        child.setArguments({QStringLiteral("--gtest_filter=SaveTest.CrashChild")});
        QElapsedTimer timer;
        timer.start();
        child.start();
        EXPECT_TRUE(child.waitForStarted());
        if (killAfterMs >= 0) {
            if (!child.waitForFinished(static_cast<int>(killAfterMs)))
                ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
            child.waitForFinished();
        } else {
            child.waitForFinished(120000);
            EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
        }
        return timer.elapsed();
    }

    static void copyFile(const QString& from, const QString& to) {
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(to + QLatin1String(suffix));
        ASSERT_TRUE(QFile::copy(from, to));
    }

    // Old (false) or new (true); fails on a mix.
    bool checkWhole(const QString& path) {
        installed_->openDatabase(path);
        EXPECT_EQ(database().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
        const int vouchers = count("F7716RETDET");
        const QString box100 = boxRow("100");
        EXPECT_EQ(count("CAB"), 1);
        const bool isNew = vouchers == kOldVouchers + kNewVouchers;
        EXPECT_TRUE(vouchers == kOldVouchers || isNew) << vouchers;
        EXPECT_EQ(box100, isNew ? "20000" : "10000");
        EXPECT_EQ(count("F7718RETCAB"), 1);
        installed_->closeDatabase();
        return isNew;
    }
};

TEST_F(SaveCrashTest, AKilledSaveLeavesTheOldReturnOrTheNewOne) {
    cleanReturn(3);
    insertRetcab("107", "10101010101");
    {
        db::Database::Transaction t(database());
        for (int i = 0; i < kOldVouchers; ++i)
            insertVoucher("10101010101", i);
        t.commit();
    }
    ASSERT_EQ(save().desenlace, Desenlace::Grabado);
    {
        db::Database::Transaction t(database());
        for (int i = 0; i < kNewVouchers; ++i)
            insertVoucher("10101010101", 100000 + i);
        t.commit();
    }
    const QString path = database().path();
    engine_.reset();
    installed_->closeDatabase(); // the last connection checkpoints the file
    const QString prepared = path + QStringLiteral(".prepared");
    copyFile(path, prepared);

    const qint64 whole = runChild(path, -1);
    EXPECT_TRUE(checkWhole(path));

    const int rounds =
        qEnvironmentVariableIsSet("ZEP_CRASH_ROUNDS") ? qEnvironmentVariableIntValue("ZEP_CRASH_ROUNDS") : 5;
    for (int i = 1; i <= rounds; ++i) {
        copyFile(prepared, path);
        // The child spends its first part starting; the moments lean towards the save itself.
        runChild(path, whole * 2 / 5 + whole * 3 * i / (5 * (rounds + 1)));
        checkWhole(path);
    }
    installed_->openDatabase(path); // for the fixture's tear-down
}

} // namespace
} // namespace save_test
