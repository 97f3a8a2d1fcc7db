/*
 * Tests the verifier's two file writers and its file check in temporary folders. The PlantedLink
 * fixture puts a symbolic link named TMP.TXT beside a file holding "kept" that it points at; each
 * writer must replace the link rather than write through it. The remaining tests cover a missing
 * folder and ExisteArchivo on present, absent and blank-padded names.
 */
#include "tests/verifier/saved_return.h"
#include "verifier/report_file.h"
#include "verifier/send_file.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace verifier {
namespace {

using testing::readFile;
using testing::writeFile;

// A link planted in the work folder under the file's name must not carry the write elsewhere.
class PlantedLink : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        outside = dir.path() + QStringLiteral("/outside.txt");
        planted = dir.path() + QStringLiteral("/TMP.TXT");
        writeFile(outside, "kept");
        // The link's target exists, so a write that followed the link would show in outside's
        // contents.
        ASSERT_TRUE(QFile::link(outside, planted));
    }

    QTemporaryDir dir;
    QString outside;
    QString planted;
};

TEST_F(PlantedLink, ErrorMarkReplacesTheLinkItself) {
    EXPECT_EQ(MarcaEnvioErrado(planted), QString());
    EXPECT_EQ(readFile(outside), "kept");
    EXPECT_FALSE(QFileInfo(planted).isSymLink());
    EXPECT_EQ(readFile(planted), "7724 ERROR\r\n");
}

TEST_F(PlantedLink, ReportReplacesTheLinkItself) {
    ReportFile report(planted);
    report.pGrabaLineaTexto(QStringLiteral("Información"));
    report.pGrabaLineaTexto(QStringLiteral("   "));
    report.close();
    EXPECT_EQ(readFile(outside), "kept");
    // The expected bytes hold Latin-1 0xF3 for the accented letter and CRLF endings; the all-blank
    // line comes back as one space.
    EXPECT_EQ(readFile(planted), "Informaci\xf3n\r\n \r\n");
}

TEST(MarcaEnvioErrado, SaysWhyWhenTheFolderIsMissing) {
    QTemporaryDir dir;
    EXPECT_NE(MarcaEnvioErrado(dir.path() + QStringLiteral("/no/TMP.TXT")), QString());
}

TEST(ExisteArchivo, NeedsTheFolderAndTheFile) {
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/a.TXT");
    EXPECT_FALSE(ExisteArchivo(file));
    writeFile(file, "x");
    EXPECT_TRUE(ExisteArchivo(file));
    // Blanks around the name are ignored.
    EXPECT_TRUE(ExisteArchivo(QStringLiteral("  ") + file + QStringLiteral("  ")));
    EXPECT_FALSE(ExisteArchivo(dir.path() + QStringLiteral("/no/a.TXT")));
}

} // namespace
} // namespace verifier
