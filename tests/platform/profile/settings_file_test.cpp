/*
 * Tests `profile::readSettingsFile`, which sorts a path into Missing, Read or Refused with a
 * problem text, and how the profile read and write calls behave on each outcome. A parameterised
 * fixture puts at the path something that cannot be read as a settings file: a FIFO, a link to
 * /dev/zero, a folder, a file over `kSettingsFileLimit`, or a write-only file. Every call must
 * then finish under a timeout, report the same problem text that names the path, and leave what
 * was there untouched. Further tests cover the installation check and workgroup record on such a
 * file, a full disk, and a writer process killed at random moments, which must always leave one of
 * two complete files.
 */
#include "platform/profile/family_settings.h"
#include "platform/profile/profile.h"
#include "platform/profile/settings_file.h"
#include "tests/support/small_disk.h"
#include "tests/support/timeout_guard.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace std::chrono_literals;
using profile::SettingsFile;

// A small valid file with a comment line and CRLF endings, used as the content that must survive.
const QByteArray kIni = "; family settings\r\n[Options]\r\nSysPath=/opt/zep/\r\nDBPath=/opt/zep/\r\n"
                        "DBName=zep.sqlite\r\nSysUser=ANA\r\n";

// Each kind is built in SetUp at the settings path.
enum class Kind { Fifo, DevZero, Folder, TooLarge, WriteOnly };

struct UnreadableCase {
    const char* label;
    Kind kind;
};

class UnreadableSettings : public ::testing::TestWithParam<UnreadableCase> {
protected:
    // Builds the unreadable thing for the current parameter, then records its file information for
    // the comparisons after the test.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("QZ000.INI"));
        const QByteArray name = QFile::encodeName(path);
        switch (GetParam().kind) {
        case Kind::Fifo:
            // Opening a FIFO for reading blocks until a writer appears, so a careless read would
            // hang here.
            ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
            break;
        case Kind::DevZero:
            // A symbolic link to a device that yields zeros without end, so reading it whole never
            // finishes.
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
            break;
        case Kind::Folder:
            ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("QZ000.INI")));
            break;
        case Kind::TooLarge:
            // The content is kIni.size() bytes over the limit; the test below shows a file of
            // exactly the limit is still read.
            write(kIni + QByteArray(profile::kSettingsFileLimit, ';'));
            break;
        case Kind::WriteOnly:
            write(kIni);
            // Mode 0200 lets the owner write but not read.
            ASSERT_EQ(::chmod(name.constData(), 0200), 0);
            // Some accounts, such as root, open the file whatever its mode, so the refusal cannot
            // be shown and the case is skipped.
            if (QFile(path).open(QIODevice::ReadOnly))
                GTEST_SKIP() << "this user reads files whatever their permissions";
            break;
        }
        before = QFileInfo(path);
    }
    void write(const QByteArray& content) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(content), content.size());
    }
    QTemporaryDir dir;
    QString path;
    QFileInfo before;
};

// None of these may hang or read without end, and none may be replaced by a file that
// keeps only the key written.
TEST_P(UnreadableSettings, AreToldAndNeverRewritten) {
    // Wrapped in a timeout so that a blocking open or endless read fails the test instead of
    // stalling it.
    testkit::withTimeout(10s, "reading and writing an unreadable settings file", [&] {
        const SettingsFile read = profile::readSettingsFile(path);
        EXPECT_EQ(read.state, SettingsFile::State::Refused);
        EXPECT_TRUE(read.problem.contains(path)) << read.problem.toStdString();
        EXPECT_EQ(profile::GetPrivateProfileString(QStringLiteral("Options"), QStringLiteral("SysPath"),
                                                   QStringLiteral("def"), path),
                  QStringLiteral("def"));
        // The problem text alone, from settingsFileProblem, must match the one from
        // readSettingsFile word for word.
        EXPECT_EQ(profile::settingsFileProblem(path), read.problem);
        EXPECT_FALSE(profile::WritePrivateProfileString(QStringLiteral("Options"), QStringLiteral("SystemDB"),
                                                        QStringLiteral("/opt/zep/QZ000.MDW"), path));
        // writeProfileString reports the same problem text that reading gave, rather than
        // replacing the file with one that holds only this key.
        EXPECT_EQ(profile::writeProfileString(QStringLiteral("Options"), QStringLiteral("SystemDB"),
                                              QStringLiteral("/opt/zep/QZ000.MDW"), path),
                  read.problem);
    });
    const QFileInfo after(path);
    EXPECT_EQ(after.isSymLink(), before.isSymLink());
    EXPECT_EQ(after.isDir(), before.isDir());
    EXPECT_EQ(after.isFile(), before.isFile());
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after.permissions(), before.permissions());
    // QDir::System makes the FIFO and the link show up too; exactly one entry means no temporary
    // or extra file was left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList{"QZ000.INI"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableSettings,
                         ::testing::Values(UnreadableCase{"Fifo", Kind::Fifo},
                                           UnreadableCase{"DevZero", Kind::DevZero},
                                           UnreadableCase{"Folder", Kind::Folder},
                                           UnreadableCase{"TooLarge", Kind::TooLarge},
                                           UnreadableCase{"WriteOnly", Kind::WriteOnly}),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

TEST(SettingsFile, AMissingFileIsMissingAndARegularOneReadsWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("env7724.txt"));
    EXPECT_EQ(profile::readSettingsFile(path).state, SettingsFile::State::Missing);
    // A path under a folder that does not exist is Missing too, not Refused.
    EXPECT_EQ(profile::readSettingsFile(dir.filePath(QStringLiteral("no/such/folder"))).state,
              SettingsFile::State::Missing);
    // Pads the content to exactly kSettingsFileLimit bytes, showing that the limit itself is still
    // accepted.
    const QByteArray content = kIni + QByteArray(profile::kSettingsFileLimit - kIni.size(), ';');
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(content), content.size());
    f.close();
    const SettingsFile read = profile::readSettingsFile(path);
    EXPECT_EQ(read.state, SettingsFile::State::Read);
    EXPECT_EQ(read.content, content);
    EXPECT_TRUE(read.problem.isEmpty());
}

// The programs tell a settings file they cannot read at their start, instead of hanging.
TEST(SettingsFile, TheInstallationCheckAndTheWorkgroupRecordTellAnUnreadableFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QZ000.INI"));
    // The FIFO sits where the bare name QZ000.INI resolves once WINDIR points at this folder.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    qputenv("WINDIR", QFile::encodeName(dir.path()));
    testkit::withTimeout(10s, "the installation check on a pipe", [&] {
        const QString problem = profile::installationProblem();
        EXPECT_TRUE(problem.contains(path)) << problem.toStdString();
        EXPECT_TRUE(problem.contains(QStringLiteral("no es un archivo común"))) << problem.toStdString();
        // The returned text must name the key it tried to record and the settings path.
        const QString recorded = profile::recordWorkgroupFile(QStringLiteral("/opt/zep/"));
        EXPECT_TRUE(recorded.contains(QStringLiteral("SystemDB"))) << recorded.toStdString();
        EXPECT_TRUE(recorded.contains(path)) << recorded.toStdString();
    });
    qunsetenv("WINDIR");
    // After the calls, the FIFO is still there and has not been replaced by a regular file.
    EXPECT_FALSE(QFileInfo(path).isFile());
}

// On a full disk the settings file keeps every byte it had, and the programs are told why.
TEST(SettingsFile, AFullDiskKeepsTheOldFileAndTellsWhy) {
    // A 64 KiB disk where available; when one cannot be made, the reason is shown and the test is
    // skipped.
    testkit::SmallDisk disk(64 * 1024);
    if (!disk.available())
        GTEST_SKIP() << disk.whyNot().toStdString();
    const QString path = disk.folder() + QStringLiteral("QZ000.INI");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(kIni), kIni.size());
    }
    // Takes up the remaining space, so any new file or larger write fails.
    disk.fill();
    const QString told = profile::writeProfileString(QStringLiteral("Options"), QStringLiteral("SystemDB"),
                                                     QStringLiteral("/opt/zep/QZ000.MDW"), path);
    EXPECT_TRUE(told.contains(QStringLiteral("no queda espacio en el disco"))) << told.toStdString();
    EXPECT_TRUE(told.contains(path)) << told.toStdString();

    qputenv("WINDIR", QFile::encodeName(disk.folder()));
    const QString recorded = profile::recordWorkgroupFile(QStringLiteral("/opt/zep/"));
    qunsetenv("WINDIR");
    EXPECT_TRUE(recorded.contains(QStringLiteral("SystemDB"))) << recorded.toStdString();
    EXPECT_TRUE(recorded.contains(QStringLiteral("no queda espacio en el disco"))) << recorded.toStdString();
    // The text must also say that the file stays as it was.
    EXPECT_TRUE(recorded.contains(QStringLiteral("queda como estaba"))) << recorded.toStdString();

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kIni);
    // Only the filler and the settings file remain, so no half-written copy is left behind.
    EXPECT_EQ(QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{".filler", "QZ000.INI"}));
}

// A writer killed at any moment leaves the old file or the new one, whole, with every other
// line. PROFILE_CRASH_RUNS sets how many times (a few by default).
TEST(SettingsFile, AWriteKilledHalfWayLeavesAWholeFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QZ000.INI"));
    // Other lines large enough that a write takes a while.
    QByteArray content = kIni;
    // 4000 extra lines of 47 to 50 bytes each, for example "Key0=" plus 40 'v' and CRLF, make each
    // rewrite take long enough to be interrupted.
    for (int i = 0; i < 4000; ++i)
        content += "Key" + QByteArray::number(i) + "=" + QByteArray(40, 'v') + "\r\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(content), content.size());
    }
    // The two files a complete write can leave.
    QByteArray whole[2];
    // Builds the two complete files the writer can produce, by writing the same two 4096-character
    // values to copies of the original.
    for (int n = 0; n < 2; ++n) {
        const QString copy = dir.filePath(QStringLiteral("copy%1.ini").arg(n));
        ASSERT_TRUE(QFile::copy(path, copy));
        ASSERT_TRUE(profile::WritePrivateProfileString(QStringLiteral("Options"), QStringLiteral("SystemDB"),
                                                       QString(4096, QLatin1Char(n == 0 ? 'A' : 'B')), copy));
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        whole[n] = f.readAll();
    }

    // Eight runs unless the variable gives another count.
    const int runs = qEnvironmentVariableIsSet("PROFILE_CRASH_RUNS")
                         ? qEnvironmentVariableIntValue("PROFILE_CRASH_RUNS")
                         : 8;
    for (int run = 0; run < runs; ++run) {
        QProcess writer;
        writer.start(QStringLiteral(PROFILE_WRITER_PATH), {path});
        // Waits for the writer's "ready" line, so at least one write has finished before the kill.
        ASSERT_TRUE(writer.waitForReadyRead(10000)) << writer.readAllStandardError().toStdString();
        // Kills at a random point up to 20 ms later, so different runs interrupt different stages
        // of a write.
        QThread::usleep(QRandomGenerator::global()->bounded(20000u));
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(10000));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray left = f.readAll();
        // Anything else, such as a truncated or mixed file, fails the run and reports its size.
        EXPECT_TRUE(left == whole[0] || left == whole[1])
            << "run " << run << ": " << left.size() << " bytes, a whole file has " << whole[0].size();
    }
}

} // namespace
