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

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST(MensFile, OneLineAFaultInTheFamilysCodePageWithCrLf) {
    QTemporaryDir dir;
    const QString path = rutaMens(dir.path() + u'/');
    EXPECT_TRUE(path.endsWith(QStringLiteral("/Mens.txt")));
    const QStringList lines = {
        QStringLiteral("Ingrese correctamente el correo electrónico(dato ubicado en el rubro "
                       "Identificación)"),
        QStringLiteral("Ingrese Nombres del cónyuge ")};
    EXPECT_EQ(escribeMens(path, lines), QString());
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
    ASSERT_TRUE(QDir().mkpath(rutaMens(blocked)));
    EXPECT_NE(escribeMens(rutaMens(blocked), {QStringLiteral("dos")}), QString());
    EXPECT_NE(escribeMens(dir.path() + QStringLiteral("/missing/Mens.txt"), {QStringLiteral("dos")}),
              QString());
    EXPECT_EQ(bytesOf(path), QByteArray("uno\r\n"));

    QString error;
    EXPECT_EQ(leeMens(dir.path() + QStringLiteral("/none.txt"), &error), QString());
    EXPECT_TRUE(error.isEmpty());
}

// A list the account may not read is told in the user's words, not the system's English.
TEST(MensFile, AListThatCannotBeReadIsToldInTheUsersWords) {
    QTemporaryDir dir;
    const QString path = rutaMens(dir.path() + u'/');
    ASSERT_EQ(escribeMens(path, {QStringLiteral("uno")}), QString());
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0200), 0);
    const auto read = [&path] {
        QString error;
        leeMens(path, &error);
        return error;
    };
    QString error;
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
