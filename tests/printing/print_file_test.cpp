// The file a printer writes (a PDF): it reaches its name whole or not at all, through a rename that
// every account of a shared folder may make, and what failed is told.
#include "platform/ui/test_shell.h"
#include "printing/render/inconsistency_pages.h"
#include "printing/render/page_painter.h"
#include "printing/render/report_pass.h"
#include "tests/support/accounts.h"
#include "tests/support/file_contents.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace printing;

namespace {

const std::vector<Page>& sheets() {
    static const std::vector<Page> pages = paginasInconsistencias({QStringLiteral("Ingrese el banco")},
                                                                  QDateTime(QDate(2010, 2, 1), QTime(9, 8)));
    return pages;
}

// Prints the sheets into the PDF file; empty when printed, else what the user would be told.
QString printInto(const QString& pdf) {
    const auto printer = impresoraPdf(pdf);
    const PrintOutcome outcome = printSheets(*printer, sheets());
    EXPECT_EQ(printer->outputFileName(), pdf) << "the printer's file name is given back";
    switch (outcome.status) {
    case PrintOutcome::Status::Printed:
        return {};
    case PrintOutcome::Status::NotStarted:
        return QStringLiteral("<not started>");
    case PrintOutcome::Status::Failed:
        break;
    }
    return outcome.message;
}

QString printAs(const testkit::Account& account, const QString& pdf) {
    return testkit::runAs(account, [&] { return printInto(pdf); });
}

bool wholePdf(const QByteArray& bytes) {
    return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
}

// A folder of the installation shared by a group of accounts (group-writable, set-group-ID).
class SharedPrintFolder : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString why = testkit::whyNoAccounts(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        folder = dir.filePath(QStringLiteral("PDF"));
        ASSERT_TRUE(QDir().mkdir(folder));
        ASSERT_TRUE(testkit::shareWithGroup(folder));
        pdf = folder + QStringLiteral("/declaracion.pdf");
    }

    QTemporaryDir dir;
    QString folder;
    QString pdf;
};

// The print file one account made is replaced by the next account of the group, as the reports are,
// even where the first account's umask left it writable by its owner alone.
TEST_F(SharedPrintFolder, EachAccountReplacesThePrintFileAnotherMade) {
    for (const testkit::Account& account : {testkit::kAccountA, testkit::kAccountB, testkit::kAccountA}) {
        ASSERT_EQ(printAs(account, pdf), QString()) << account.uid;
        EXPECT_TRUE(wholePdf(testkit::bytesOf(pdf))) << account.uid;
        const testkit::Ownership file = testkit::ownershipOf(pdf);
        EXPECT_EQ(file.owner, account.uid);
        EXPECT_EQ(file.group, testkit::kSharedGroup);
        EXPECT_EQ(file.mode, 0664) << std::oct << file.mode;
        // As a umask that gives the group nothing would have left it.
        ASSERT_EQ(::chmod(QFile::encodeName(pdf).constData(), 0644), 0);
    }
    EXPECT_EQ(testkit::entries(folder), QStringList{QStringLiteral("declaracion.pdf")});
}

// A print file read-only to every account stays as it is, whoever prints into it, root included,
// and the user is told why.
TEST_F(SharedPrintFolder, APrintFileReadOnlyToEveryAccountIsRefusedToEach) {
    ASSERT_EQ(printInto(pdf), QString());
    ASSERT_EQ(::chmod(QFile::encodeName(pdf).constData(), 0444), 0);
    const QByteArray kept = testkit::bytesOf(pdf);
    const QString refused =
        QStringLiteral("No se puede escribir el archivo \"%1\": no tiene permiso para escribirlo.").arg(pdf);
    for (const testkit::Account& account : {testkit::kAccountA, testkit::kAccountB})
        EXPECT_EQ(printAs(account, pdf), refused) << account.uid;
    EXPECT_EQ(printInto(pdf), refused);
    EXPECT_EQ(testkit::bytesOf(pdf), kept);
    EXPECT_EQ(testkit::ownershipOf(pdf).mode, 0444);
    EXPECT_EQ(testkit::entries(folder), QStringList{QStringLiteral("declaracion.pdf")});
}

// A print pass whose file cannot be written says so, titled "Impresión"; "No existe una impresora
// seleccionada.Verifique." is kept for a printer that could not be started.
TEST(PrintFile, AFileThatCannotBeWrittenIsToldForWhatItIs) {
    ui::TestShell shell;
    ui::ScopedShell scoped{shell};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("falta/declaracion.pdf"));
    EXPECT_FALSE(avisaSiNoImprimio(printSheets(*impresoraPdf(pdf), sheets())));
    ASSERT_EQ(shell.messages().size(), 1u);
    EXPECT_EQ(shell.messages()[0].text,
              QStringLiteral("No se puede escribir el archivo \"%1\": la carpeta no existe.").arg(pdf));
    EXPECT_EQ(shell.messages()[0].title, QStringLiteral("Impresión"));
    EXPECT_EQ(shell.messages()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(testkit::entries(dir.path()), QStringList());

    shell.clearMessages();
    EXPECT_FALSE(avisaSiNoImprimio({PrintOutcome::Status::NotStarted, {}}));
    ASSERT_EQ(shell.messages().size(), 1u);
    EXPECT_EQ(shell.messages()[0].text, QStringLiteral("No existe una impresora seleccionada.Verifique."));
}

} // namespace
