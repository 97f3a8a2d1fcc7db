/*
 * Tests the file of fault lines that validation writes. rutaMens builds the file's path from a
 * folder ending in a slash. escribeMens replaces the whole file and returns an empty string on
 * success or an error text on failure. leeMens reads the file back, reporting errors through an
 * optional out-parameter. The cases cover the byte layout, a failed write that must leave the
 * earlier list intact, accounts of one group taking turns on a shared file, and an unreadable file
 * whose error is given in the user's language.
 */
#include "returnform/validation/mens_file.h"
#include "tests/support/accounts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace returnform::validation;

// Reads raw bytes without decoding, so the tests see the exact encoding and line ends. A failed
// open is reported and yields an empty array.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST(MensFile, OneLineAFaultInTheFamilysCodePageWithCrLf) {
    QTemporaryDir dir;
    // The folder is passed with its trailing slash, and rutaMens adds the file name to it.
    const QString path = rutaMens(dir.path() + u'/');
    EXPECT_TRUE(path.endsWith(QStringLiteral("/Mens.txt")));
    const QStringList lines = {
        QStringLiteral("Ingrese correctamente el correo electrónico(dato ubicado en el rubro "
                       "Identificación)"),
        QStringLiteral("Ingrese Nombres del cónyuge ")};
    EXPECT_EQ(escribeMens(path, lines), QString());
    // Each accented letter is a single byte rather than a UTF-8 pair, and every line, the last
    // included, ends with CR LF. leeMens gives back the decoded text with that final CR LF.
    EXPECT_EQ(bytesOf(path),
              QByteArray("Ingrese correctamente el correo electr\xf3nico(dato ubicado en el rubro "
                         "Identificaci\xf3n)\r\nIngrese Nombres del c\xf3nyuge \r\n"));
    EXPECT_EQ(leeMens(path), lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

    // A new list replaces the old one whole; no fault leaves an empty file.
    EXPECT_EQ(escribeMens(path, {}), QString());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(bytesOf(path), QByteArray());
}

TEST(MensFile, AFailureLeavesThePreviousListAndSaysWhy) {
    QTemporaryDir dir;
    const QString path = rutaMens(dir.path() + u'/');
    ASSERT_EQ(escribeMens(path, {QStringLiteral("uno")}), QString());
    // A folder in the file's place cannot be replaced by a file.
    const QString blocked = dir.path() + QStringLiteral("/blocked/");
    // mkpath creates a directory at the very path where Mens.txt would go, so writing the file
    // there has to fail.
    ASSERT_TRUE(QDir().mkpath(rutaMens(blocked)));
    EXPECT_NE(escribeMens(rutaMens(blocked), {QStringLiteral("dos")}), QString());
    // A missing parent folder fails too. Neither failure touches the first file, which still holds
    // "uno".
    EXPECT_NE(escribeMens(dir.path() + QStringLiteral("/missing/Mens.txt"), {QStringLiteral("dos")}),
              QString());
    EXPECT_EQ(bytesOf(path), QByteArray("uno\r\n"));

    QString error;
    // A missing file reads as empty with no error, so it counts as no list rather than as a
    // failure.
    EXPECT_EQ(leeMens(dir.path() + QStringLiteral("/none.txt"), &error), QString());
    EXPECT_TRUE(error.isEmpty());
}

// Accounts of one group validate in turn in the installation folder they share: each replaces the
// list the one before left, and reads its own back.
TEST(MensFile, AccountsOfOneGroupWriteTheListInTurn) {
    if (const QString why = testkit::whyNoAccounts(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(testkit::shareWithGroup(dir.path()));
    const QString path = rutaMens(dir.path() + u'/');
    // The accounts run in the order A, B, A, so each account overwrites a file that the other one
    // created.
    for (const testkit::Account& account : {testkit::kAccountA, testkit::kAccountB, testkit::kAccountA}) {
        const QString fault = QStringLiteral("Ingrese el banco (%1)").arg(account.uid);
        // runAs hands back the lambda's text. It is empty only if the write succeeded and the read
        // matched, and otherwise it is the error or the mismatched text.
        const QString told = testkit::runAs(account, [&] {
            if (const QString error = escribeMens(path, {fault}); !error.isEmpty())
                return error;
            QString error;
            const QString read = leeMens(path, &error);
            return read == fault + QStringLiteral("\r\n") ? error : QStringLiteral("read back: ") + read;
        });
        EXPECT_EQ(told.toStdString(), "") << account.uid;
        EXPECT_EQ(bytesOf(path), fault.toLatin1() + "\r\n");
    }
}

// A list the account may not read is told in the user's words, not the system's English.
TEST(MensFile, AListThatCannotBeReadIsToldInTheUsersWords) {
    QTemporaryDir dir;
    const QString path = rutaMens(dir.path() + u'/');
    ASSERT_EQ(escribeMens(path, {QStringLiteral("uno")}), QString());
    // Mode 0200 leaves the owner only write permission, so the read must fail.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0200), 0);
    const auto read = [&path] {
        QString error;
        leeMens(path, &error);
        return error;
    };
    QString error;
    // As root, permission bits do not stop a read, so the read runs as account A instead. The
    // folder is first opened to others with 0755, so that only the file's own mode blocks the
    // read.
    if (::geteuid() == 0) {
        if (const QString why = testkit::whyNoAccounts(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        error = testkit::runAs(testkit::kAccountA, read);
    } else {
        error = read();
    }
    EXPECT_EQ(error.toStdString(), "no tiene permiso");
}

} // namespace
