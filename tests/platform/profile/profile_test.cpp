/*
 * Tests reading and writing keys of an INI-style settings file through
 * `profile::GetPrivateProfileString` and `profile::WritePrivateProfileString`, plus how `resolve`
 * and `windowsFolder` place a bare file name. Each test gets a fresh temporary folder and a path
 * inside it that does not exist yet. The fixture helpers write raw bytes to that path, read them
 * back and look a key up with an empty default. Write tests compare the whole byte content
 * afterwards, so line endings, comments, blank lines and the key's original spelling are all
 * checked.
 */
#include "platform/profile/profile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class ProfileTest : public ::testing::Test {
protected:
    // The file itself is not created here: tests that need content call write first, and
    // AMissingFileGivesTheDefault relies on the path being absent.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("QZ000.INI"));
    }
    void write(const QByteArray& content) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // An unopenable or missing file reads as an empty array rather than failing the test.
    QByteArray read() {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The default is a null QString, which compares equal to QString::fromLatin1(""), so an absent
    // key or section matches an expected "".
    QString get(const char* section, const char* key) {
        return profile::GetPrivateProfileString(QString::fromLatin1(section), QString::fromLatin1(key),
                                                QString(), path);
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(ProfileTest, ReadsValuesTrimmedWithoutLetterCase) {
    // [Other] also holds SysPath, so a lookup that ignored sections would return "wrong"; the
    // second key has mixed case, spaces around the name and around the value, and the value keeps
    // its inner space.
    write("[Other]\r\nSysPath=wrong\r\n[options]\r\n  sYSpath =  /opt/zep dir/  \r\nDBName=zep.sqlite\r\n");
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"Options", "SysPath", "/opt/zep dir/"},
        {"OPTIONS", "dbname", "zep.sqlite"},
        {"Options", "SysUser", ""},
        {"Missing", "SysPath", ""},
    };
    // The streamed text names the section and key of a failing case.
    for (const auto& c : cases)
        EXPECT_EQ(get(c.section, c.key), QString::fromLatin1(c.value)) << c.section << "/" << c.key;
}

// Some editors start a file they save as UTF-8 with a byte-order mark: the first section is still
// read, and a write keeps the mark.
TEST_F(ProfileTest, AByteOrderMarkDoesNotHideTheFirstSection) {
    write("\xEF\xBB\xBF[Options]\r\nDBPath=/opt/zep/\r\n");
    EXPECT_EQ(get("Options", "DBPath"), QStringLiteral("/opt/zep/"));
    ASSERT_TRUE(profile::WritePrivateProfileString(QStringLiteral("Options"), QStringLiteral("SystemDB"),
                                                   QStringLiteral("x"), path));
    // The new key goes at the end of the existing section, with the same CRLF ending, and the
    // three leading bytes are written back unchanged.
    EXPECT_EQ(read(), QByteArray("\xEF\xBB\xBF[Options]\r\nDBPath=/opt/zep/\r\nSystemDB=x\r\n"));
}

TEST_F(ProfileTest, AMissingFileGivesTheDefault) {
    EXPECT_EQ(profile::GetPrivateProfileString(QStringLiteral("Options"), QStringLiteral("SysPath"),
                                               QStringLiteral("def"), path),
              QStringLiteral("def"));
}

TEST_F(ProfileTest, AWriteKeepsEveryOtherLine) {
    // The comment line, the lower-case key and the blank line before [Other] must all survive both
    // writes.
    write("; family settings\r\n[Options]\r\nSysPath=/opt/zep/\r\nsystemdb=old\r\n\r\n[Other]\r\nX=1\r\n");
    // "OPTIONS" matches [Options] without letter case, and the existing line keeps its own
    // spelling "systemdb"; only the text after '=' changes.
    ASSERT_TRUE(profile::WritePrivateProfileString(QStringLiteral("OPTIONS"), QStringLiteral("SystemDB"),
                                                   QStringLiteral("/opt/zep/QZ000.MDW"), path));
    ASSERT_TRUE(profile::WritePrivateProfileString(QStringLiteral("Options"), QStringLiteral("SysUser"),
                                                   QStringLiteral("ANA"), path));
    ASSERT_TRUE(profile::WritePrivateProfileString(QStringLiteral("New"), QStringLiteral("K"),
                                                   QStringLiteral("v"), path));
    // SysUser is placed after the section's last key and before the blank line, while the unknown
    // section [New] is appended at the end of the file.
    EXPECT_EQ(
        read(),
        QByteArray("; family settings\r\n[Options]\r\nSysPath=/opt/zep/\r\nsystemdb=/opt/zep/QZ000.MDW\r\n"
                   "SysUser=ANA\r\n\r\n[Other]\r\nX=1\r\n[New]\r\nK=v\r\n"));
}

TEST_F(ProfileTest, AWriteCreatesAMissingFile) {
    ASSERT_TRUE(profile::WritePrivateProfileString(QStringLiteral("Options"), QStringLiteral("SystemDB"),
                                                   QStringLiteral("x"), path));
    EXPECT_EQ(get("Options", "SystemDB"), QStringLiteral("x"));
}

// The programs record the same keys at every start: a key that already holds the value leaves the
// file as it is (the same file, not a rewritten copy), and a changed value still replaces it.
TEST_F(ProfileTest, AWriteOfTheValueAlreadyThereLeavesTheFileAsItIs) {
    write("[Options]\r\nSystemDB=/opt/zep/QZ000.MDW\r\n");
    // Yields the file's inode number, or 0 when stat fails.
    const auto inode = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    const auto before = inode();
    ASSERT_TRUE(profile::WritePrivateProfileString(QStringLiteral("Options"), QStringLiteral("SystemDB"),
                                                   QStringLiteral("/opt/zep/QZ000.MDW"), path));
    // An unchanged inode shows the file at the path is the same one, not a rewritten replacement.
    EXPECT_EQ(inode(), before);
    ASSERT_TRUE(profile::WritePrivateProfileString(QStringLiteral("Options"), QStringLiteral("SystemDB"),
                                                   QStringLiteral("/opt/zep/OTRO.MDW"), path));
    // A changed value leaves a different file at the path, holding only the new value.
    EXPECT_NE(inode(), before);
    EXPECT_EQ(read(), QByteArray("[Options]\r\nSystemDB=/opt/zep/OTRO.MDW\r\n"));
}

TEST(ProfileFolder, ABareNameIsLookedUpInTheWindowsFolder) {
    // With WINDIR set, a bare name is joined to it with a slash, while a path that already has a
    // folder is returned unchanged.
    qputenv("WINDIR", "/some/where");
    EXPECT_EQ(profile::resolve(QStringLiteral("QZ000.INI")), QStringLiteral("/some/where/QZ000.INI"));
    EXPECT_EQ(profile::resolve(QStringLiteral("/x/QZ000.INI")), QStringLiteral("/x/QZ000.INI"));
    qunsetenv("WINDIR");
    // With WINDIR unset, the folder comes from XDG_CONFIG_HOME and ends in a slash.
    qputenv("XDG_CONFIG_HOME", "/cfg");
    EXPECT_EQ(profile::windowsFolder(), QStringLiteral("/cfg/zep/"));
}

} // namespace
