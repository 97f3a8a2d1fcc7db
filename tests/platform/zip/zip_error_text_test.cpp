// What an archive that cannot be opened is told as: libzip's and the system's causes in the user's
// words, never their English texts.
#include "platform/zip/zip_extract.h"
#include "platform/zip/zip_write.h"
#include "tests/support/accounts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace {

// What the extraction threw; empty when it did not.
QString extractionFailure(const QString& archive) {
    try {
        archive::extractEntries(archive, {QStringLiteral("K.001")});
    } catch (const archive::ExtractError& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

void expectSpanish(const QString& told, const char* words) {
    EXPECT_TRUE(told.endsWith(QString::fromUtf8(words))) << told.toStdString();
    for (const char* english : {"No such file", "Not a zip archive", "Can't open file", "Permission denied",
                                "Read error", "Operation not supported"})
        EXPECT_FALSE(told.contains(QString::fromLatin1(english))) << told.toStdString();
}

TEST(ZipErrorText, AnArchiveThatCannotBeOpenedIsToldInTheUsersWords) {
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("text.zip"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(QByteArray("no es un zip\r\n").repeated(20)), 280);
    file.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.zip")));

    expectSpanish(extractionFailure(dir.filePath(QStringLiteral("missing.zip"))), "no existe el archivo");
    expectSpanish(extractionFailure(text), "no es un archivo comprimido ZIP");
    expectSpanish(extractionFailure(dir.filePath(QStringLiteral("folder.zip"))),
                  "la operación no es admitida");
}

// The system's cause inside libzip's: an archive the account may not read.
TEST(ZipErrorText, AnArchiveTheAccountMayNotReadSaysSo) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1772437721057964.zip"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0200), 0);
    const auto extract = [&path] { return extractionFailure(path); };
    const std::optional<QString> told = testkit::runAsAnyoneButRoot(dir.path(), extract);
    if (!told)
        GTEST_SKIP() << testkit::whyNoAccounts().toStdString();
    expectSpanish(*told, "no se pudo abrir el archivo: no tiene permiso");
}

// The directory marks an entry's size as kept in an extra field (0xFFFFFFFF) that is not there: libzip
// calls it a missing entry, and the archive, which is there, is told as damaged, never as a missing
// file.
TEST(ZipErrorText, ASizeThatPointsToNothingIsToldAsADamagedArchive) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1772437721057964.zip"));
    archive::writeArchive(path, {{QStringLiteral("K.001"), QByteArray(100, 'k')}});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const qsizetype directory = bytes.indexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_GE(directory, 0);
    bytes.replace(directory + 24, 4, QByteArray(4, '\xff')); // the size of the uncompressed bytes
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    const QString told = extractionFailure(path);
    expectSpanish(told, "el archivo comprimido está dañado");
    EXPECT_FALSE(told.contains(QStringLiteral("no existe"))) << told.toStdString();
}

// A sample archive that cannot be written says which and why in the user's words.
TEST(ZipErrorText, AnArchiveThatCannotBeWrittenIsToldInTheUsersWords) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no-hay/1772437721057964.zip"));
    try {
        archive::writeArchive(path, {{QStringLiteral("K.001"), "uno"}});
        ADD_FAILURE() << "an archive was written into a missing folder";
    } catch (const std::runtime_error& e) {
        const QString told = QString::fromUtf8(e.what());
        EXPECT_TRUE(told.startsWith(QStringLiteral("no se puede "))) << e.what();
        EXPECT_TRUE(told.contains(QStringLiteral("\"%1\"").arg(path))) << e.what();
        expectSpanish(told, "no existe el archivo o la carpeta");
        EXPECT_FALSE(told.contains(QStringLiteral("cannot"))) << e.what();
    }
}

} // namespace
