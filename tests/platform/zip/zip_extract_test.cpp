#include "platform/zip/zip_extract.h"
#include "platform/zip/zip_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ZipExtract : public ::testing::Test {
protected:
    QString archive(const std::vector<archive::Entry>& entries) {
        const QString path = dir_.filePath(QStringLiteral("a.zip"));
        archive::writeArchive(path, entries);
        return path;
    }
    // Folders left under the parent: none once an extraction failed or its folder was released.
    QStringList leftovers() const {
        return QDir(parent()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    QString parent() const { return dir_.filePath(QStringLiteral("tmp")); }
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(parent())); }

    QTemporaryDir dir_;
    const QStringList wanted_{QStringLiteral("K.001"), QStringLiteral("K.002")};
};

TEST_F(ZipExtract, TakesOnlyTheWantedNamesFlatIntoAPrivateFolder) {
    const QString path = archive({{QStringLiteral("K.001"), "one"},
                                  {QStringLiteral("sub/dir/K.002"), "two"},
                                  {QStringLiteral("other.txt"), "no"},
                                  {QStringLiteral("sub/"), {}}});
    QString folder;
    {
        const auto extracted = archive::extractEntries(path, wanted_, parent());
        folder = extracted->path();
        EXPECT_TRUE(folder.startsWith(parent()));
        EXPECT_EQ(readAll(extracted->filePath(QStringLiteral("K.001"))), "one");
        EXPECT_EQ(readAll(extracted->filePath(QStringLiteral("K.002"))), "two");
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
        EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(ZipExtract, AnEmptyEntryIsNamedWithoutAFile) {
    const auto extracted = archive::extractEntries(
        archive({{QStringLiteral("K.001"), {}}, {QStringLiteral("K.002"), "two"}}), wanted_, parent());
    EXPECT_EQ(extracted->emptyEntries(), QStringList{QStringLiteral("K.001")});
    EXPECT_FALSE(QFileInfo::exists(extracted->filePath(QStringLiteral("K.001"))));
    EXPECT_EQ(readAll(extracted->filePath(QStringLiteral("K.002"))), "two");
}

TEST_F(ZipExtract, AMissingWantedEntryIsNoFailure) {
    const auto extracted =
        archive::extractEntries(archive({{QStringLiteral("K.001"), "one"}}), wanted_, parent());
    EXPECT_FALSE(QFileInfo::exists(extracted->filePath(QStringLiteral("K.002"))));
    EXPECT_TRUE(extracted->emptyEntries().isEmpty());
}

struct Refused {
    const char* what;
    std::vector<archive::Entry> entries;
};

TEST_F(ZipExtract, RefusesUnsafeOrOversizedArchivesAndLeavesNothing) {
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
    const archive::Limits limits{1000, 1500};
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = archive(c.entries);
        EXPECT_THROW(archive::extractEntries(path, wanted_, parent(), limits), archive::ExtractError);
        EXPECT_TRUE(leftovers().isEmpty());
    }
}

TEST_F(ZipExtract, RefusesWhatIsNoArchive) {
    const QString notZip = dir_.filePath(QStringLiteral("n.zip"));
    QFile f(notZip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK\x03\x04 not really");
    f.close();
    EXPECT_THROW(archive::extractEntries(notZip, wanted_, parent()), archive::ExtractError);
    EXPECT_THROW(archive::extractEntries(dir_.filePath(QStringLiteral("missing.zip")), wanted_, parent()),
                 archive::ExtractError);
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(ZipExtract, RefusesADamagedEntry) {
    const QString path = archive({{QStringLiteral("K.001"), QByteArray(4000, 'z')}});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // Damage the compressed data right after the local header and the name.
    for (int i = 30 + 5; i < 30 + 5 + 8; ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    f.seek(0);
    f.write(bytes);
    f.close();
    EXPECT_THROW(archive::extractEntries(path, wanted_, parent()), archive::ExtractError);
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(ZipExtract, WithoutAParentFolderUsesTheSystemTemporaryFolder) {
    const auto extracted =
        archive::extractEntries(archive({{QStringLiteral("K.001"), "one"}}), wanted_, dir_.filePath("none"));
    EXPECT_TRUE(extracted->path().startsWith(QDir::tempPath()));
    EXPECT_EQ(readAll(extracted->filePath(QStringLiteral("K.001"))), "one");
}

} // namespace
