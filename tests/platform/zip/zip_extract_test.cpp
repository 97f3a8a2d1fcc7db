/*
 * Checks archive::extractEntries against archives written with archive::writeArchive into a
 * temporary folder. The fixture rewrites one a.zip per call and creates a "tmp" parent folder for
 * the extractor's files before each test. Every case runs twice through kPlacements: once with
 * entries kept in memory and once with each entry put in a file. The tests check that a wanted
 * base name is found at any depth, and that each file-backed entry has no name and is readable
 * only by its owner. Unsafe, oversized, damaged or non-archive input must throw ExtractError and
 * leave the parent empty.
 */
#include "platform/zip/zip_extract.h"
#include "platform/zip/zip_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An extracted entry's bytes; "<none>" when the archive did not hold it.
QByteArray bytesOf(const archive::ExtractedEntries& entries, const QString& name) {
    // A null result means the archive held no such name. A negative descriptor marks an entry
    // whose bytes are held in memory.
    const archive::ExtractedFile* file = entries.find(name);
    if (file == nullptr)
        return "<none>";
    if (file->descriptor() < 0)
        return file->bytes();
    // A file-backed entry is read whole from offset 0 with pread, which does not move the
    // descriptor's offset. A short read returns "<unreadable>", so the expectation fails visibly
    // instead of comparing zero bytes.
    QByteArray bytes(static_cast<qsizetype>(file->size()), '\0');
    if (::pread(file->descriptor(), bytes.data(), static_cast<std::size_t>(bytes.size()), 0) !=
        static_cast<ssize_t>(bytes.size()))
        return "<unreadable>";
    return bytes;
}

// Where an extracted entry's file lies, as the system names it.
QString whereIs(const archive::ExtractedFile& file) {
    // On Linux each /proc/self/fd link points to the open file's path. For a file that has no name
    // left, the kernel adds " (deleted)" to that path, so callers only compare its start.
    return QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(file.descriptor())).symLinkTarget();
}

// Entries are kept in memory up to a size, in files beyond it: each case runs both ways.
struct Placement {
    const char* what;
    archive::Limits limits;
};
// The default Limits keep these small entries in memory. Setting maxInMemoryBytes to 0 sends every
// entry that has bytes to a file.
const std::vector<Placement> kPlacements = {{"in memory", {}}, {"in files", {.maxInMemoryBytes = 0}}};

class ZipExtract : public ::testing::Test {
protected:
    QString archive(const std::vector<archive::Entry>& entries) {
        // Every call writes over the same a.zip, so a loop over cases reuses one path.
        const QString path = dir_.filePath(QStringLiteral("a.zip"));
        archive::writeArchive(path, entries);
        return path;
    }
    // What an extraction leaves under the parent, while it lives or after it failed: nothing.
    QStringList leftovers() const {
        // Hidden is included so that dot-named temporary files also count as leftovers.
        return QDir(parent()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    QString parent() const { return dir_.filePath(QStringLiteral("tmp")); }
    // The parent must exist here; a later test shows that a missing parent falls back to the
    // system temporary folder.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(parent())); }

    QTemporaryDir dir_;
    // The wanted names are base names: "sub/dir/K.002" in an archive satisfies "K.002".
    const QStringList wanted_{QStringLiteral("K.001"), QStringLiteral("K.002")};
};

TEST_F(ZipExtract, TakesOnlyTheWantedNamesAndNoOtherProcessCanOpenThem) {
    // The list also holds a name that is not wanted and a bare directory entry, "sub/". Neither
    // may turn up in the result.
    const QString path = archive({{QStringLiteral("K.001"), "one"},
                                  {QStringLiteral("sub/dir/K.002"), "two"},
                                  {QStringLiteral("other.txt"), "no"},
                                  {QStringLiteral("sub/"), {}}});
    for (const Placement& placement : kPlacements) {
        SCOPED_TRACE(placement.what);
        const archive::ExtractedEntries extracted =
            archive::extractEntries(path, wanted_, parent(), placement.limits);
        EXPECT_EQ(bytesOf(extracted, QStringLiteral("K.001")), "one");
        EXPECT_EQ(bytesOf(extracted, QStringLiteral("K.002")), "two");
        EXPECT_EQ(bytesOf(extracted, QStringLiteral("other.txt")), "<none>");
        for (const QString& name : wanted_) {
            const archive::ExtractedFile& file = *extracted.find(name);
            EXPECT_EQ(file.size(), 3);
            // The in-memory placement has no descriptor to stat, so only the size is checked.
            if (placement.limits.maxInMemoryBytes > 0) {
                EXPECT_EQ(file.descriptor(), -1);
                continue;
            }
            struct stat info {};
            ASSERT_EQ(::fstat(file.descriptor(), &info), 0);
            // A link count of 0 means the file was unlinked right after creation. The mode bits
            // under 077 being 0 means group and others have no access.
            EXPECT_EQ(info.st_nlink, 0u) << "a file without a name";
            EXPECT_EQ(info.st_mode & 077, 0u);
            EXPECT_TRUE(whereIs(file).startsWith(parent())) << whereIs(file).toStdString();
        }
        // With the extraction still alive, nothing named remains under the parent.
        EXPECT_TRUE(leftovers().isEmpty());
    }
}

TEST_F(ZipExtract, AnEmptyEntryGetsNoFile) {
    using Method = archive::Entry::Method;
    for (const Method method : {Method::Stored, Method::Deflated}) {
        for (const Placement& placement : kPlacements) {
            SCOPED_TRACE(std::string(placement.what) +
                         (method == Method::Stored ? ", stored" : ", deflated"));
            // An empty K.001 is tried both stored and deflated. Even with maxInMemoryBytes at 0 it
            // reports size 0 and descriptor -1.
            const auto extracted = archive::extractEntries(
                archive({{QStringLiteral("K.001"), {}, false, method}, {QStringLiteral("K.002"), "two"}}),
                wanted_, parent(), placement.limits);
            ASSERT_NE(extracted.find(QStringLiteral("K.001")), nullptr);
            EXPECT_EQ(extracted.find(QStringLiteral("K.001"))->size(), 0);
            EXPECT_EQ(extracted.find(QStringLiteral("K.001"))->descriptor(), -1);
            EXPECT_EQ(bytesOf(extracted, QStringLiteral("K.002")), "two");
        }
    }
}

TEST_F(ZipExtract, AMissingWantedEntryIsNoFailure) {
    // K.002 is wanted but absent: no throw, just a null from find.
    const auto extracted =
        archive::extractEntries(archive({{QStringLiteral("K.001"), "one"}}), wanted_, parent());
    EXPECT_EQ(extracted.find(QStringLiteral("K.002")), nullptr);
}

struct Refused {
    const char* what;
    std::vector<archive::Entry> entries;
};

TEST_F(ZipExtract, RefusesUnsafeOrOversizedArchivesAndLeavesNothing) {
    // Path cases cover absolute names, ".." steps (also with backslashes and inside a path) and a
    // drive prefix. Other cases cover links, a wanted base name held twice, and size limits.
    const std::vector<Refused> cases = {
        {"absolute path", {{QStringLiteral("/etc/K.001"), "x"}}},
        {"parent step", {{QStringLiteral("../K.001"), "x"}}},
        {"parent step inside", {{QStringLiteral("a/../../K.002"), "x"}}},
        {"backslash parent step", {{QStringLiteral("a\\..\\K.001"), "x"}}},
        {"drive letter", {{QStringLiteral("C:K.001"), "x"}}},
        {"link", {{QStringLiteral("K.001"), "/etc/passwd", true}}},
        {"link of another name", {{QStringLiteral("K.001"), "x"}, {QStringLiteral("l"), "/etc", true}}},
        {"wanted name twice", {{QStringLiteral("K.001"), "x"}, {QStringLiteral("d/K.001"), "y"}}},
        {"entry too large", {{QStringLiteral("K.001"), QByteArray(2000, 'a')}}},
        {"whole too large",
         {{QStringLiteral("K.001"), QByteArray(900, 'a')}, {QStringLiteral("K.002"), QByteArray(900, 'b')}}},
    };
    for (const Placement& placement : kPlacements) {
        archive::Limits limits = placement.limits;
        // With these limits, one 2000-byte entry is over the 1000 per-entry limit. Two 900-byte
        // entries pass each on its own, but their 1800 bytes exceed the 1500 total.
        limits.maxEntryBytes = 1000;
        limits.maxTotalBytes = 1500;
        for (const Refused& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + placement.what);
            const QString path = archive(c.entries);
            EXPECT_THROW(archive::extractEntries(path, wanted_, parent(), limits), archive::ExtractError);
            // A refusal must also remove any file that was created before the bad entry was
            // reached.
            EXPECT_TRUE(leftovers().isEmpty());
        }
    }
}

TEST_F(ZipExtract, RefusesWhatIsNoArchive) {
    const QString notZip = dir_.filePath(QStringLiteral("n.zip"));
    QFile f(notZip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file opens with the local-header signature but holds no valid archive structure, so the
    // signature alone is not enough.
    f.write("PK\x03\x04 not really");
    f.close();
    EXPECT_THROW(archive::extractEntries(notZip, wanted_, parent()), archive::ExtractError);
    // A path that does not exist is reported as the same ExtractError, not as another exception.
    EXPECT_THROW(archive::extractEntries(dir_.filePath(QStringLiteral("missing.zip")), wanted_, parent()),
                 archive::ExtractError);
    EXPECT_TRUE(leftovers().isEmpty());
}

// Writes `value` over the four bytes at `offset` of the first header that begins with `signature`.
void setWord(QByteArray& bytes, const QByteArray& signature, qsizetype offset, quint32 value) {
    // Only the first match is changed. A failed ASSERT here ends only this helper, not the calling
    // test.
    const qsizetype at = bytes.indexOf(signature);
    ASSERT_GE(at, 0);
    for (int i = 0; i < 4; ++i)
        bytes[at + offset + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// These are the zip local file header and central directory header signatures.
const QByteArray kLocalHeader("PK\x03\x04", 4);
const QByteArray kCentralHeader("PK\x01\x02", 4);

TEST_F(ZipExtract, RefusesADamagedEntry) {
    struct Damage {
        const char* what;
        archive::Entry entry;
        std::function<void(QByteArray&)> damage;
    };
    // The first case flips 8 bytes of the deflated data. That data starts right after the 30-byte
    // fixed local header and the 5-byte name "K.001".
    const std::vector<Damage> damages = {
        {"compressed data changed",
         {QStringLiteral("K.001"), QByteArray(4000, 'z')},
         [](QByteArray& bytes) {
             // right after the local header and the name
             for (int i = 30 + 5; i < 30 + 5 + 8; ++i)
                 bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
         }},
        // The directory's size decides where an entry goes: one that holds more is refused.
        {"more bytes than its directory says",
         {QStringLiteral("K.001"), QByteArray(4000, 'z')},
         [](QByteArray& bytes) {
             // Offset 22 in the local header and 24 in the central header hold the uncompressed
             // size. Both now claim 10 bytes while the data inflates to 4000.
             setWord(bytes, kLocalHeader, 22, 10);
             setWord(bytes, kCentralHeader, 24, 10);
         }},
        // Stored, an entry of no bytes takes none: two there make it no empty entry.
        {"stored bytes where its headers say none",
         {QStringLiteral("K.001"), "ab", false, archive::Entry::Method::Stored},
         [](QByteArray& bytes) {
             setWord(bytes, kLocalHeader, 14, 0); // the checksum
             setWord(bytes, kLocalHeader, 22, 0); // the size; the compressed size stays 2
             // The central header keeps the checksum at 16 and the size at 24, so both headers
             // agree on an empty entry.
             setWord(bytes, kCentralHeader, 16, 0);
             setWord(bytes, kCentralHeader, 24, 0);
         }},
    };
    for (const Damage& d : damages) {
        // The archive is damaged once, and both placements then read the same damaged file.
        const QString path = archive({d.entry});
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        d.damage(bytes);
        f.seek(0);
        // The damaged bytes are exactly as long as the originals, so writing them from offset 0
        // replaces the file in place.
        f.write(bytes);
        f.close();
        for (const Placement& placement : kPlacements) {
            SCOPED_TRACE(std::string(d.what) + ", " + placement.what);
            EXPECT_THROW(archive::extractEntries(path, wanted_, parent(), placement.limits),
                         archive::ExtractError);
            EXPECT_TRUE(leftovers().isEmpty());
        }
    }
}

TEST_F(ZipExtract, WithoutAParentFolderUsesTheSystemTemporaryFolder) {
    const auto extracted = archive::extractEntries(archive({{QStringLiteral("K.001"), "one"}}), wanted_,
                                                   dir_.filePath("none"), {.maxInMemoryBytes = 0});
    EXPECT_TRUE(whereIs(*extracted.find(QStringLiteral("K.001"))).startsWith(QDir::tempPath()));
    EXPECT_EQ(bytesOf(extracted, QStringLiteral("K.001")), "one");
}

} // namespace
