// Accounts of one group taking turns in a folder of the installation they share.
#include "platform/files/whole_file.h"
#include "tests/support/accounts.h"
#include "tests/support/file_contents.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace files {
namespace {

using testkit::Account;
using testkit::bytesOf;
using testkit::entries;
using testkit::kAccountA;
using testkit::kAccountB;
using testkit::kAccountC;
using testkit::kSharedGroup;
using testkit::ownershipOf;

// Writes as the account; empty when written, else the message a user reads.
std::string writeAs(const Account& account, const QString& path, const QByteArray& bytes,
                    Mode mode = Mode::Replace, mode_t umask = 022) {
    return testkit::runAs(
               account,
               [&] {
                   const WriteResult result = writeWhole(path, bytes, mode);
                   return result.written() ? QString() : result.message();
               },
               umask)
        .toStdString();
}

// A folder set up as the README tells a family of accounts: of their group, group-writable and
// set-group-ID, in a temporary folder every account may pass through.
class SharedFolder : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString why = testkit::whyNoAccounts(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        folder = sharedFolder("RPT");
    }
    QString sharedFolder(const char* name, mode_t mode = 02775) const {
        const QString made = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QDir().mkdir(made));
        EXPECT_TRUE(testkit::shareWithGroup(made, mode));
        return made;
    }
    QString at(const char* name) const { return folder + u'/' + QString::fromLatin1(name); }

    QTemporaryDir dir;
    QString folder;
};

TEST_F(SharedFolder, EachAccountReplacesTheFileAnotherWrote) {
    const QString path = at("7724200900012345678.PRN");
    ASSERT_EQ(writeAs(kAccountA, path, "A"), "");
    // As the umask left it before files took the folder's group bits: only its owner may write it.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    for (const auto& [account, bytes] : {std::pair{kAccountB, "B"}, {kAccountA, "A again"}}) {
        EXPECT_EQ(writeAs(account, path, bytes), "") << account.uid;
        EXPECT_EQ(bytesOf(path), bytes);
        const testkit::Ownership file = ownershipOf(path);
        EXPECT_EQ(file.owner, account.uid);
        EXPECT_EQ(file.group, kSharedGroup);
        EXPECT_EQ(file.mode, 0664) << std::oct << file.mode;
    }
    // New files, as the numbered reports are: each account's own, the next one's to replace.
    EXPECT_EQ(writeAs(kAccountA, at("00000001.PRN"), "one", Mode::CreateNew), "");
    EXPECT_EQ(writeAs(kAccountB, at("00000002.PRN"), "two", Mode::CreateNew), "");
    EXPECT_EQ(ownershipOf(at("00000001.PRN")).mode, 0664);
    EXPECT_EQ(writeAs(kAccountB, at("00000001.PRN"), "one again"), "");
    EXPECT_EQ(entries(folder), (QStringList{"00000001.PRN", "00000002.PRN", "7724200900012345678.PRN"}));
}

// A file read-only to every account stays as it is, whoever writes: its owner, another account of the
// group, root.
TEST_F(SharedFolder, AFileReadOnlyToEveryAccountIsRefusedToEach) {
    const QString path = at("Mens.txt");
    ASSERT_EQ(writeAs(kAccountA, path, "kept\r\n"), "");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    const std::string refused =
        QStringLiteral("No se puede escribir el archivo \"%1\": no tiene permiso para escribirlo.")
            .arg(path)
            .toStdString();
    for (const Account& account : {kAccountA, kAccountB})
        EXPECT_EQ(writeAs(account, path, "new\r\n"), refused) << account.uid;
    EXPECT_EQ(writeWhole(path, "new\r\n").message().toStdString(), refused);
    EXPECT_EQ(bytesOf(path), "kept\r\n");
    EXPECT_EQ(ownershipOf(path).mode, 0444);
    EXPECT_EQ(entries(folder), QStringList{QStringLiteral("Mens.txt")});
}

// The group's bits the folder has, and no more: nothing for other accounts, nothing for a file of
// another group.
TEST_F(SharedFolder, ANewFileTakesTheGroupBitsOfTheFolderAndNoMore) {
    struct Case {
        const char* label;
        mode_t folderMode;
        bool accountOwnsFolder;
        Account account;
        mode_t umask;
        int fileMode;
    };
    int n = 0;
    for (const Case& c : {
             Case{"group-writable", 02775, false, kAccountA, 022, 0664},
             Case{"whatever the umask", 02775, false, kAccountA, 077, 0660},
             Case{"a folder its group only reads", 02750, true, kAccountA, 077, 0640},
             Case{"a folder every account writes", 02777, false, kAccountA, 022, 0664},
             Case{"a file of another group", 0775, false, kAccountC, 022, 0644},
         }) {
        const QString made = sharedFolder(QByteArray::number(++n).constData(), c.folderMode);
        if (c.accountOwnsFolder) {
            ASSERT_EQ(::chown(QFile::encodeName(made).constData(), c.account.uid, kSharedGroup), 0);
        }
        ASSERT_EQ(::chmod(QFile::encodeName(made).constData(), c.folderMode), 0);
        const QString path = made + QStringLiteral("/Mens.txt");
        ASSERT_EQ(writeAs(c.account, path, "list", Mode::Replace, c.umask), "") << c.label;
        EXPECT_EQ(ownershipOf(path).mode, c.fileMode)
            << c.label << ": " << std::oct << ownershipOf(path).mode;
    }
}

} // namespace
} // namespace files
