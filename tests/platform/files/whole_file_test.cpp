/*
 * Tests writeWhole and StagedFile. New bytes reach the name whole: the file is replaced rather
 * than written into, its permissions are kept, and a link at the name is replaced, not followed.
 * Mode::CreateNew never takes a name already there, and failures are told in Spanish and leave
 * nothing behind. A producer that throws leaves the old file and passes its exception on. FullDisk
 * repeats the failures on a 256 KiB testkit::SmallDisk filled before each write, where the old
 * bytes must survive.
 */
#include "platform/files/whole_file.h"
#include "tests/support/small_disk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace files {
namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    // A file that cannot be read gives "<unreadable>", which no expected content equals, not even
    // an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Writes with QFile directly, so a test's starting file never depends on the code under test.
void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Everything in the folder, hidden files included: a temporary file left behind shows here.
QStringList entries(const QString& folder) {
    // AllEntries also lists folders, such as the one made in place of Mens.txt below.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

class WholeFile : public ::testing::Test {
protected:
    QString at(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(WholeFile, ReplacesTheFileAndKeepsItsPermissions) {
    const QString path = at("QZ000.INI");
    put(path, "old");
    // 0640: owner read-write, group read.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));

    const WriteResult result = writeWhole(path, "[Options]\r\nSysPath=/opt/\r\n");
    EXPECT_TRUE(result.written()) << result.message().toStdString();
    EXPECT_EQ(bytesOf(path), "[Options]\r\nSysPath=/opt/\r\n");
    // Qt also reports the current user's access as ReadUser and WriteUser, and that user owns the
    // file here; 0x7777 keeps every flag, so any added or lost bit shows.
    EXPECT_EQ(QFile::permissions(path) & 0x7777,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("QZ000.INI")});
}

// Read-only to every account, a file stays as it is for every one, root included.
TEST_F(WholeFile, AFileReadOnlyToEveryAccountStaysAsItIs) {
    const QString path = at("Mens.txt");
    put(path, "old");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // The old bytes, and a folder holding only Mens.txt, show that nothing was written or left
    // staged.
    const WriteResult result = writeWhole(path, "new");
    EXPECT_FALSE(result.written());
    EXPECT_EQ(result.reason.toStdString(), "no tiene permiso para escribirlo");
    EXPECT_EQ(bytesOf(path), "old");
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("Mens.txt")});
}

TEST_F(WholeFile, ALinkAtTheTargetIsReplacedNotFollowed) {
    const QString elsewhere = at("elsewhere");
    put(elsewhere, "not to be touched");
    // copy.txt is a symbolic link to elsewhere; after the write it must be a plain file, and
    // elsewhere must be untouched.
    ASSERT_TRUE(QFile::link(elsewhere, at("copy.txt")));

    EXPECT_TRUE(writeWhole(at("copy.txt"), "new").written());
    EXPECT_FALSE(QFileInfo(at("copy.txt")).isSymLink());
    EXPECT_EQ(bytesOf(at("copy.txt")), "new");
    EXPECT_EQ(bytesOf(elsewhere), "not to be touched");
}

TEST_F(WholeFile, ANewFileNeverTakesTheNameOfOneStandingThere) {
    EXPECT_TRUE(writeWhole(at("00000001.PRN"), "first", Mode::CreateNew).written());
    EXPECT_EQ(bytesOf(at("00000001.PRN")), "first");

    const WriteResult again = writeWhole(at("00000001.PRN"), "second", Mode::CreateNew);
    // A name already taken gives Status::Exists, distinct from Failed, and the first contents
    // stay.
    EXPECT_EQ(again.status, WriteResult::Status::Exists);
    EXPECT_EQ(bytesOf(at("00000001.PRN")), "first");
    // A link pointing nowhere counts as standing there: nothing is created through it.
    ASSERT_TRUE(QFile::link(at("nowhere"), at("00000002.PRN")));
    EXPECT_EQ(writeWhole(at("00000002.PRN"), "x", Mode::CreateNew).status, WriteResult::Status::Exists);
    // The link's target must not have been created through it.
    EXPECT_FALSE(QFileInfo::exists(at("nowhere")));
    EXPECT_EQ(entries(dir.path()), (QStringList{"00000001.PRN", "00000002.PRN"}));
}

TEST_F(WholeFile, WhatCannotBeWrittenIsToldAndLeavesNothing) {
    struct Case {
        const char* name;
        QString path;
        Mode mode;
        const char* reason;
    };
    // A folder named Mens.txt stands in the way of both the replace case and the create-new case.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Mens.txt")));
    for (const Sync sync : {Sync::ToDisk, Sync::Cached}) {
        // Each case runs under both Sync modes and must be told alike. The long name is 301
        // characters, past the 255 bytes Linux allows for one name.
        for (const Case& c :
             {Case{"missing folder", at("missing/Mens.txt"), Mode::Replace, "la carpeta no existe"},
              Case{"a folder in its place", at("Mens.txt"), Mode::Replace, "hay una carpeta"},
              Case{"a folder in a new file's place", at("Mens.txt"), Mode::CreateNew, "ya existe"},
              Case{"a name too long", at("x") + QString(300, u'x'), Mode::Replace,
                   "el nombre es demasiado largo"}}) {
            const WriteResult result = writeWhole(c.path, "text", c.mode, sync);
            EXPECT_FALSE(result.written()) << c.name;
            // Reasons are checked by their start only; the message must begin with the Spanish
            // lead-in followed by the path.
            EXPECT_TRUE(result.reason.startsWith(QString::fromUtf8(c.reason)))
                << c.name << ": " << result.reason.toStdString();
            EXPECT_TRUE(
                result.message().startsWith(QStringLiteral("No se puede escribir el archivo \"") + c.path))
                << c.name;
        }
    }
    // No case left a temporary file, in either mode.
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("Mens.txt")});
}

// Left to the system's cache, the new bytes still take the name in one step: a reader of the old file
// reads it whole to its end, the name gives the new bytes whole, and nothing else is left.
TEST_F(WholeFile, AFileLeftToTheCacheStillReplacesTheOldOneInOneStep) {
    const QString path = at("Mens.txt");
    put(path, "old list\r\n");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    QFile reader(path);
    // Opened before the write: had the old file been written over in place, this reader would see
    // the new list.
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));

    // 9000 bytes, far longer than the old contents.
    const QByteArray list = QByteArray("1 falta\r\n").repeated(1000);
    const WriteResult result = writeWhole(path, list, Mode::Replace, Sync::Cached);
    EXPECT_TRUE(result.written()) << result.message().toStdString();
    EXPECT_EQ(reader.readAll(), "old list\r\n") << "the old file was written over in place";
    EXPECT_EQ(bytesOf(path), list);
    EXPECT_EQ(QFile::permissions(path) & 0x7777,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("Mens.txt")});
}

// A file written as its bytes are made: whole when the producer ends, and when it throws the old
// file stays and its exception reaches the caller.
TEST_F(WholeFile, AFileWrittenAsItIsMadeIsWholeOrNotThereAtAll) {
    const QString path = at("00000001.PRN");
    put(path, "old");
    const QByteArray line = "pPos|300|350|KAVEL|True|16|0|\r\n";
    // Builds a producer that writes count copies of line and then throws if fails is set; line is
    // captured by reference and outlives every call.
    const auto lines = [&](int count, bool fails) {
        return [&line, count, fails](QIODevice& file) {
            for (int i = 0; i < count; ++i)
                ASSERT_EQ(file.write(line), line.size());
            if (fails)
                throw std::runtime_error("the run failed");
        };
    };

    // The producer's own exception leaves writeWhole, and neither a changed file nor a temporary
    // one is left.
    EXPECT_THROW(writeWhole(path, lines(1000, true)), std::runtime_error);
    EXPECT_EQ(bytesOf(path), "old");
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("00000001.PRN")});

    const WriteResult result = writeWhole(path, lines(1000, false));
    EXPECT_TRUE(result.written()) << result.message().toStdString();
    EXPECT_EQ(bytesOf(path), line.repeated(1000));
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("00000001.PRN")});

    // Staged as a new file, it is not there before it takes its name, nor after a failure.
    EXPECT_THROW(StagedFile(at("00000002.PRN"), lines(10, true), Mode::CreateNew), std::runtime_error);
    {
        // The throwing construction above must have left nothing under this name; this one stages
        // it again, this time whole.
        StagedFile staged(at("00000002.PRN"), lines(10, false), Mode::CreateNew);
        ASSERT_TRUE(staged.staged());
        // Staged but not placed, a CreateNew target stays absent until place() gives it the name.
        EXPECT_FALSE(QFileInfo::exists(at("00000002.PRN")));
        EXPECT_TRUE(staged.place().written());
    }
    EXPECT_EQ(bytesOf(at("00000002.PRN")), line.repeated(10));
    EXPECT_EQ(entries(dir.path()), (QStringList{"00000001.PRN", "00000002.PRN"}));
}

class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipped rather than failed where the small disk cannot be made; whyNot() says why.
        if (!disk.available())
            GTEST_SKIP() << disk.whyNot().toStdString();
        old = QByteArray("[Options]\r\nSysPath=/opt/zep/\r\nDBPath=/opt/zep/\r\n");
        put(path(), old);
    }
    QString path() const { return disk.folder() + QStringLiteral("QZ000.INI"); }

    testkit::SmallDisk disk{256 * 1024};
    QByteArray old;
};

TEST_F(FullDisk, TheOldFileStaysByteForByteAndTheFailureIsTold) {
    // Both 0 and 16 KiB free are less than the 64 KiB written, so each attempt runs out of room
    // partway; unfill() ends every round, so the next one starts with space.
    for (const qint64 leaveFree : {qint64(0), qint64(16 * 1024)}) {
        disk.fill(leaveFree);
        // Larger than what is left, so that part of it could be written before the disk is full;
        // told alike when the bytes are left to the system's cache.
        const WriteResult cached =
            writeWhole(path(), QByteArray(64 * 1024, 'n'), Mode::Replace, Sync::Cached);
        EXPECT_FALSE(cached.written()) << leaveFree;
        EXPECT_EQ(cached.reason.toStdString(), "no queda espacio en el disco") << leaveFree;
        EXPECT_EQ(bytesOf(path()), old) << leaveFree;
        const WriteResult result = writeWhole(path(), QByteArray(64 * 1024, 'n'));
        EXPECT_FALSE(result.written()) << leaveFree;
        EXPECT_EQ(result.reason.toStdString(), "no queda espacio en el disco") << leaveFree;
        EXPECT_EQ(bytesOf(path()), old) << leaveFree;
        // Only .filler and the target remain: neither failed replace left its temporary file.
        EXPECT_EQ(entries(disk.folder()), (QStringList{".filler", "QZ000.INI"})) << leaveFree;

        const WriteResult created = writeWhole(disk.folder() + QStringLiteral("00000001.PRN"),
                                               QByteArray(64 * 1024, 'n'), Mode::CreateNew);
        // A new file that cannot be written is Failed, not Exists, and its name stays free.
        EXPECT_EQ(created.status, WriteResult::Status::Failed) << leaveFree;
        EXPECT_EQ(entries(disk.folder()), (QStringList{".filler", "QZ000.INI"})) << leaveFree;
        disk.unfill();
    }
    // After unfill() the same path takes a new write.
    EXPECT_TRUE(writeWhole(path(), "room again").written());
    EXPECT_EQ(bytesOf(path()), "room again");
}

// A producer meets the full disk at its first failed write, and every write after it fails too; what
// it throws then is its own account of that failure, and the result tells it with the file's name.
TEST_F(FullDisk, AFileWrittenAsItIsMadeLeavesTheOldOneWhenTheDiskFills) {
    for (const qint64 leaveFree : {qint64(0), qint64(16 * 1024)}) {
        for (const bool throws : {false, true}) {
            disk.fill(leaveFree);
            std::vector<qint64> answers;
            // Eight blocks of 8 KiB, 64 KiB in all; each write's return is kept in answers.
            const WriteResult result = writeWhole(path(), [&](QIODevice& file) {
                for (int block = 0; block < 8; ++block)
                    answers.push_back(file.write(QByteArray(8 * 1024, 'n')));
                // Throws only when its last write failed.
                if (throws && answers.back() < 0)
                    throw std::runtime_error("cannot write the report");
            });
            // From the first -1 on, every answer must be -1: once a write fails, no later one
            // succeeds.
            const auto failedFrom = std::find(answers.begin(), answers.end(), qint64(-1));
            ASSERT_NE(failedFrom, answers.end()) << leaveFree;
            EXPECT_EQ(std::count(failedFrom, answers.end(), qint64(-1)), answers.end() - failedFrom);
            // Whether the producer threw or not, writeWhole returns a result naming the disk
            // failure and the path; unlike the earlier producer test, the exception does not leave
            // it.
            EXPECT_FALSE(result.written()) << leaveFree;
            EXPECT_EQ(result.reason.toStdString(), "no queda espacio en el disco");
            EXPECT_TRUE(result.message().contains(path())) << result.message().toStdString();
            EXPECT_EQ(bytesOf(path()), old) << leaveFree;
            EXPECT_EQ(entries(disk.folder()), (QStringList{".filler", "QZ000.INI"})) << leaveFree;
            disk.unfill();
        }
    }
}

TEST_F(FullDisk, AReadOnlyDiskIsToldAsSuch) {
    // setReadOnly(false) at the end gives the disk back its write access.
    ASSERT_TRUE(disk.setReadOnly(true));
    const WriteResult result = writeWhole(path(), "new");
    EXPECT_FALSE(result.written());
    EXPECT_EQ(result.reason.toStdString(), "el disco es de sólo lectura");
    EXPECT_EQ(bytesOf(path()), old);
    ASSERT_TRUE(disk.setReadOnly(false));
}

} // namespace
} // namespace files
