/*
 * Checks the Spanish wording of system errors. systemErrorText gives a fixed phrase for common
 * errno values and "error" with the number for the rest, while reasonOf gives the phrase a writer
 * uses. Neither may contain the C library's English text, and a write refused for permission must
 * reach the user as a full Spanish message.
 */
#include "platform/files/system_error.h"
#include "platform/files/whole_file.h"
#include "tests/support/accounts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace files {
namespace {

TEST(SystemErrorText, TheCommonCausesHaveSpanishWordsAndTheRestTheirNumber) {
    struct Case {
        int number;
        const char* words;
    };
    for (const Case& c : {
             // Related numbers share a phrase, such as EACCES and EPERM, or ENOSPC and EDQUOT;
             // EXDEV, zero and a negative number fall back to "error" followed by the number.
             Case{EACCES, "no tiene permiso"},
             Case{EPERM, "no tiene permiso"},
             Case{ENOSPC, "no queda espacio en el disco"},
             Case{EDQUOT, "no queda espacio en el disco"},
             Case{EROFS, "el disco es de sólo lectura"},
             Case{ENOENT, "no existe el archivo o la carpeta"},
             Case{ENOTDIR, "no existe el archivo o la carpeta"},
             Case{EFBIG, "el archivo pasaría del tamaño permitido"},
             Case{EISDIR, "hay una carpeta con ese nombre"},
             Case{EEXIST, "ya existe un archivo con ese nombre"},
             Case{EMFILE, "hay demasiados archivos abiertos"},
             Case{ENFILE, "hay demasiados archivos abiertos"},
             Case{ENOMEM, "no queda memoria"},
             Case{EIO, "falló el disco"},
             Case{ENAMETOOLONG, "el nombre es demasiado largo"},
             Case{ELOOP, "hay demasiados enlaces en la ruta"},
             Case{EBUSY, "el archivo está en uso"},
             Case{ETXTBSY, "el archivo está en uso"},
             Case{EINTR, "la operación fue interrumpida"},
             Case{EXDEV, "error 18"},
             Case{0, "error 0"},
             Case{-1, "error -1"},
         }) {
        EXPECT_EQ(systemErrorText(c.number).toStdString(), c.words) << c.number;
    }
    // A writer says what it could not do.
    EXPECT_EQ(reasonOf(EACCES).toStdString(), "no tiene permiso para escribirlo");
    // reasonOf departs from systemErrorText where the writing matters: ENOENT names the folder,
    // EIO adds "al escribir", and ENOSPC keeps the plain phrase.
    EXPECT_EQ(reasonOf(ENOENT).toStdString(), "la carpeta no existe");
    EXPECT_EQ(reasonOf(EIO).toStdString(), "falló el disco al escribir");
    EXPECT_EQ(reasonOf(ENOSPC).toStdString(), "no queda espacio en el disco");
}

// Nothing of the C library's English text, whatever the number.
TEST(SystemErrorText, NeverTheSystemsEnglishText) {
    // 1 to 133 covers the errno numbers Linux defines; the match ignores case, so a capitalised
    // English fragment is caught as well.
    for (int number = 1; number < 134; ++number) {
        const QString english = QString::fromLocal8Bit(std::strerror(number));
        for (const QString& told : {systemErrorText(number), reasonOf(number)})
            EXPECT_FALSE(told.contains(english, Qt::CaseInsensitive)) << number << ": " << told.toStdString();
    }
}

// A write into a folder the account may not write, told as the user reads it.
TEST(SystemErrorText, AWriteWithoutPermissionIsToldInSpanishWords) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("RPT"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/Mens.txt");
    const auto write = [&path] { return writeWhole(path, "lista\r\n").message(); };
    QString told;
    // Root writes regardless of permission bits, so as root the write runs as kAccountA, and the
    // test is skipped when no such account can be used.
    if (::geteuid() == 0) {
        if (const QString why = testkit::whyNoAccounts(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        // Another account may pass through the folders but write none of them.
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        told = testkit::runAs(testkit::kAccountA, write);
    } else {
        // Without root, removing the folder's write bits is enough; they are restored at once,
        // before any check can end the test.
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
        told = write();
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    }
    EXPECT_EQ(told.toStdString(),
              QStringLiteral("No se puede escribir el archivo \"%1\": no tiene permiso para escribirlo.")
                  .arg(path)
                  .toStdString());
    // A refused write must leave nothing at the path.
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
} // namespace files
