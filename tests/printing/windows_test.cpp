/*
 * GUI tests of the print windows: the list dialog frmImprimir with its page-range and preview
 * dialogs, the inconsistency list FrmConsist, MuestraReporte and abreImpresion. The PrintWindows
 * fixture installs a database seeded with a demo return, points the session's report folder into a
 * temporary folder, and installs a printer provider that prints each job into a new numbered PDF,
 * so a test can count the pages that came out. The test shell records the messages shown and the
 * forms opened, and runs queued callbacks on dialogs as they open, in the order they were queued.
 * Several tests swap the provider to print into a full disk, the engine's log or a name leading to
 * the database, and check that the user is told while files and locks stay as they were.
 */
#include "platform/session/database_lock.h"
#include "platform/ui/bound_grid.h"
#include "platform/ui/text_box.h"
#include "printing/render/report_pass.h"
#include "printing/windows/frm_consist.h"
#include "printing/windows/frm_imprimir.h"
#include "printing/windows/frm_impx_pag.h"
#include "printing/windows/frm_preview.h"
#include "returnform/validation/mens_file.h"
#include "tests/printing/demo_return.h"
#include "tests/support/held_locks.h"
#include "tests/support/installed_database.h"
#include "tests/support/small_disk.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTest>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace printing;

namespace {

// Counts "/Type /Page" objects while leaving out "/Pages" tree nodes, by requiring any character
// but "s" after "Page"; gives -1 when the file cannot be read.
int pdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Decoding as Latin-1 maps each byte to one character, so the binary parts of the PDF cannot
    // disturb the match.
    return static_cast<int>(
        QString::fromLatin1(file.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

class PrintWindows : public ::testing::Test {
protected:
    // Gives the database, the session and the test shell that records messages and forms.
    InstalledDatabase installed;
    // The file of the latest print job, set each time the provider makes a printer.
    QString pdf;
    // Numbers the print jobs, so each goes to its own file, print1.pdf, print2.pdf and so on.
    int printed = 0;

    void SetUp() override {
        installed.session().rutaRpt = folder.filePath(QStringLiteral("RPT"));
        QDir().mkpath(installed.session().rutaRpt);
        installed.session().sysUser = demo::kUsuario;
        demo::seedReturn(installed.database());
        // Every call makes a fresh high-resolution A4 PDF printer writing to the next numbered
        // file.
        setProveedorImpresora([this] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            pdf = folder.filePath(QStringLiteral("print%1.pdf").arg(++printed));
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            printer->setPageSize(QPageSize(QPageSize::A4));
            return printer;
        });
    }
    // The provider is cleared so no later test calls the lambda that captured this fixture.
    void TearDown() override { setProveedorImpresora({}); }

    ui::TestShell& shell() { return installed.shell(); }
    int spoolRows() {
        return installed.database().scalar(QStringLiteral("SELECT COUNT(*) FROM [SPOOL]")).toInt();
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(PrintWindows, TheDialogListsTheUsersSavedReturns) {
    frmImprimir dialog(installed.session(), false);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Imprimir "));
    // The demo user has exactly one saved return, shown with its taxpayer number and the year
    // 2009.
    ASSERT_EQ(dialog.grdContrib().rowCount(), 1);
    EXPECT_EQ(dialog.grdContrib().text(0), demo::kRuc);
    EXPECT_EQ(dialog.grdContrib().text(3), QStringLiteral("2009"));
    // Columns 2 and 5 to 9 hidden, the week among those shown; every shown heading reads whole.
    const ui::BoundGrid& grid = dialog.grdContrib();
    // Columns 2 and 5 to 9 are hidden; a shown column at least as wide as its header's size hint
    // keeps its heading from being cut.
    for (int c = 0; c < 12; ++c) {
        EXPECT_EQ(grid.isColumnHidden(c), c == 2 || (c >= 5 && c <= 9)) << c;
        if (!grid.isColumnHidden(c)) {
            EXPECT_GE(grid.columnWidth(c), grid.horizontalHeader()->sectionSizeHint(c)) << c;
        }
    }
    // Option 5 is chosen at first, and with it the annex boxes are disabled.
    EXPECT_TRUE(dialog.OptImp(5).isChecked());
    EXPECT_FALSE(dialog.chkanexos7716(1).isEnabled());

    // With option 4 the annexes become available; printing without choosing one is refused with a
    // message and registers no report.
    dialog.OptImp(4).setChecked(true);
    EXPECT_TRUE(dialog.chkanexos7716(8).isEnabled());
    dialog.CmdImprimir(0).click();
    ASSERT_EQ(shell().messages().size(), 1u);
    EXPECT_EQ(shell().messages()[0].text, QStringLiteral("Debe seleccionar algún anexo"));
    EXPECT_EQ(shell().messages()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(spoolRows(), 0);

    // Going back to option 5 unchecks the annex that had been checked.
    dialog.chkanexos7716(6).setChecked(true);
    dialog.OptImp(5).setChecked(true);
    EXPECT_FALSE(dialog.chkanexos7716(6).isChecked());

    // True opens the list of sent returns, with its own title and an empty, disabled grid here.
    frmImprimir other(installed.session(), true);
    EXPECT_EQ(other.windowTitle(), QStringLiteral("Imprimir Formularios enviados"));
    EXPECT_EQ(other.grdContrib().rowCount(), 0);
    EXPECT_FALSE(other.grdContrib().isEnabled());
}

TEST_F(PrintWindows, TheChosenReturnShowsOnTheStatusBar) {
    // A plain QObject stands as the status bar; the dialog writes the chosen return's values into
    // it as dynamic properties.
    QObject barra;
    const frmImprimir dialog(installed.session(), false, nullptr, &barra);
    EXPECT_EQ(barra.property("numdoc").toString(), demo::kRuc);
    EXPECT_EQ(barra.property("razonsocial").toString(), QStringLiteral("PEREZ LOPEZ JUAN CARLOS"));
    EXPECT_EQ(barra.property("formulario").toString(), QStringLiteral("7724"));
    EXPECT_EQ(barra.property("periodo_ejercicio").toString(), QStringLiteral("2009"));
}

// The list, its page-range dialog and its preview answer F1 with the sent returns' topic.
TEST_F(PrintWindows, OnlyTheSentListAnswersF1WithItsTopic) {
    // The F1 help is a QShortcut named AyudaF1, so its presence is checked by name.
    const auto ayuda = [](const QWidget& w) {
        return w.findChild<QShortcut*>(QStringLiteral("AyudaF1")) != nullptr;
    };
    for (const bool historico : {false, true}) {
        const frmImprimir dialog(installed.session(), historico);
        EXPECT_EQ(ayuda(dialog), historico) << historico;
        const frmImpxPag range(installed.database(), QStringLiteral("00000001.PRN"), 3, historico);
        EXPECT_EQ(ayuda(range), historico) << historico;
        const frmPreview preview(installed.database(), QStringLiteral("00000001.PRN"), std::nullopt,
                                 historico);
        EXPECT_EQ(ayuda(preview), historico) << historico;
    }
}

TEST_F(PrintWindows, TheSentListShowsItsSendingDates) {
    // A HCAB row with estado 1 and a sending date puts one return on the sent list.
    demo::insertRow(
        installed.database(), QStringLiteral("HCAB"),
        {"tip_doc_d", "DOC_ID_D", "PERIODO", "FORMULARIO", "SEMANA", "CORREL", "estado", "fec_env"},
        {6, demo::kRuc, "2009", "7724", 0, "001", 1, "2010-03-31"});
    frmImprimir sent(installed.session(), true);
    ASSERT_EQ(sent.grdContrib().rowCount(), 1);
    // The sending date in column 6 is shown as day/month/year.
    EXPECT_EQ(sent.grdContrib().model()->index(0, 6).data().toString(), QStringLiteral("31/03/2010"));
}

TEST_F(PrintWindows, APreviewShowsTheRangeAndPrintsIt) {
    frmImprimir dialog(installed.session(), false);
    bool previewed = false;
    // The range dialog rejects 0 and then 4 for a three-page report, each with a message, then
    // accepts 2 to 9.
    shell().queueForm([&](QDialog& form) {
        auto& range = dynamic_cast<frmImpxPag&>(form);
        EXPECT_EQ(range.windowTitle(), QStringLiteral("Impresión de 3 páginas"));
        EXPECT_EQ(range.txtTotPaginas().text(), QStringLiteral("3"));
        range.txtPagDesde().setText(QStringLiteral("0"));
        range.preliminar().click();
        range.txtPagDesde().setText(QStringLiteral("4"));
        range.preliminar().click();
        range.txtPagDesde().setText(QStringLiteral("2"));
        range.txtPagHasta().setText(QStringLiteral("9"));
        range.preliminar().click();
        return 0;
    });
    // The preview shows two pages, pages 2 and 3; iNroHoja counts from 0, stays at 1 on Next from
    // the last page and at 0 on Previous from the first, and printing does not move it.
    shell().queueForm([&](QDialog& form) {
        auto& preview = dynamic_cast<frmPreview&>(form);
        previewed = true;
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("Presentación Preliminar"));
        EXPECT_EQ(preview.cantidadPaginas(), 2);
        preview.siguiente().click();
        EXPECT_EQ(preview.iNroHoja(), 1);
        preview.siguiente().click();
        EXPECT_EQ(preview.iNroHoja(), 1);
        preview.imprimir().click();
        EXPECT_EQ(preview.iNroHoja(), 1);
        preview.anterior().click();
        preview.anterior().click();
        EXPECT_EQ(preview.iNroHoja(), 0);
        preview.salir().click();
        return 1;
    });
    dialog.CmdImprimir(0).click();
    EXPECT_TRUE(previewed);
    // Two messages: the start below 1 and the start past the total, the second titled like the
    // range dialog.
    ASSERT_EQ(shell().messages().size(), 2u);
    EXPECT_EQ(shell().messages()[0].text, QStringLiteral("Página inicial debe ser a partir de 1"));
    EXPECT_EQ(shell().messages()[1].text,
              QStringLiteral("Página inicial no debe ser mayor a total de páginas del reporte"));
    EXPECT_EQ(shell().messages()[1].title, QStringLiteral("Impresión de 3 páginas"));
    // Only the previewed range went to the printer, and the report was registered once under
    // 00000001.PRN.
    EXPECT_EQ(pdfPageCount(pdf), 2);
    EXPECT_EQ(spoolRows(), 1);
    EXPECT_TRUE(QFile::exists(installed.session().rutaRpt + QStringLiteral("/00000001.PRN")));
}

// The preview shows a page where the printer puts it: its drawing centred across the sheet.
TEST_F(PrintWindows, ThePreviewCentresThePageOnTheSheet) {
    frmImprimir dialog(installed.session(), false);
    QImage page;
    shell().queueForm([&](QDialog& form) {
        dynamic_cast<frmImpxPag&>(form).preliminar().click();
        return 0;
    });
    shell().queueForm([&](QDialog& form) {
        // Grabs the drawn page of the preview as an image so its margins can be measured.
        if (auto* box = form.findChild<PaginaPrevia*>())
            page = box->grab().toImage();
        return 1;
    });
    dialog.CmdImprimir(0).click();
    ASSERT_FALSE(page.isNull());
    const QRgb background = page.pixel(0, 0);
    // left starts past the last column and right before the first, so a page with nothing drawn
    // fails the ASSERT below.
    int left = page.width();
    int right = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_LT(left, right) << "the page draws something";
    // The blank columns left and right of the drawing differ by at most 2 pixels.
    EXPECT_NEAR(left, page.width() - 1 - right, 2) << "left " << left << ", right " << right;
}

// Enter in the page boxes moves to the next control; only "&Preliminar" starts the preview.
// The preview opens as large as the screen allows, its page as wide as the view.
TEST_F(PrintWindows, ThePreviewFillsTheScreenWithThePageFittedToItsWidth) {
    frmImprimir dialog(installed.session(), false);
    shell().queueForm([&](QDialog& form) {
        dynamic_cast<frmImpxPag&>(form).preliminar().click();
        return 0;
    });
    QSize window;
    int page = 0;
    int view = 0;
    shell().queueForm([&](QDialog& form) {
        // Lets pending events run so the form's sizing is done before it is measured.
        QApplication::processEvents();
        window = form.size();
        page = form.findChild<PaginaPrevia*>()->width();
        view = form.findChild<QScrollArea*>()->viewport()->width();
        return 1;
    });
    dialog.CmdImprimir(0).click();
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // The window takes at least nine tenths of the screen's available width and height.
    EXPECT_GE(window.width(), screen.width() * 9 / 10);
    EXPECT_GE(window.height(), screen.height() * 9 / 10);
    EXPECT_LE(page, view);
    // The page is no wider than the view and at most 4 pixels narrower.
    EXPECT_GE(page, view - 4);
}

TEST_F(PrintWindows, EnterInThePageBoxesMovesOnWithoutPreviewing) {
    frmImpxPag range(installed.database(), QStringLiteral("00000001.PRN"), 3, false);
    range.show();
    QApplication::setActiveWindow(&range);
    range.txtPagDesde().setFocus();
    range.txtPagDesde().selectAll();
    // Typed over the selected text, only the digit stays: the letter and the dash are refused.
    QTest::keyClicks(&range.txtPagDesde(), QStringLiteral("2a-"));
    EXPECT_EQ(range.txtPagDesde().text(), QStringLiteral("2")) << "only digits, the point and the blank";
    QTest::keyClick(&range.txtPagDesde(), Qt::Key_Return);
    QApplication::processEvents();
    // Return in the first box moves the focus to the second box.
    EXPECT_TRUE(range.txtPagHasta().hasFocus());
    QTest::keyClick(&range.txtPagHasta(), Qt::Key_Enter);
    QApplication::processEvents();
    EXPECT_FALSE(range.txtPagHasta().hasFocus());
    // Enter in the second box leaves it without opening the preview or showing any message, and
    // the dialog stays open.
    EXPECT_TRUE(shell().forms().empty());
    EXPECT_TRUE(shell().messages().empty());
    EXPECT_TRUE(range.isVisible());
}

TEST_F(PrintWindows, ADirectPrintCoversTheReturnAndItsAnnexes) {
    frmImprimir dialog(installed.session(), false);
    // Option 3 with annex 1 prints directly through CmdImprimir(1).
    dialog.OptImp(3).setChecked(true);
    dialog.chkanexos7716(1).setChecked(true);
    dialog.CmdImprimir(1).click();
    EXPECT_TRUE(shell().messages().empty());
    EXPECT_EQ(pdfPageCount(pdf), 8); // three pages and five listings
    // Each direct print registers its own report, so the second makes the second row and
    // 00000002.PRN.
    dialog.CmdImprimir(1).click();
    EXPECT_EQ(spoolRows(), 2);
    EXPECT_TRUE(QFile::exists(installed.session().rutaRpt + QStringLiteral("/00000002.PRN")));
}

// A return printed into a PDF file on a disk with no room for it is told, and nothing is left under
// the file's name: not an empty file, not one cut short; a PDF printed there before keeps every byte.
TEST_F(PrintWindows, APdfTheDiskHasNoRoomForIsToldAndLeavesNothingUnderItsName) {
    // A 64 KiB disk; the test is skipped with the reason where none can be made.
    testkit::SmallDisk disk(64 * 1024);
    if (!disk.available())
        GTEST_SKIP() << disk.whyNot().toStdString();
    const QString chosen = disk.folder() + QStringLiteral("declaracion.pdf");
    // The provider prints every job into the same chosen file on the small disk.
    setProveedorImpresora([&] {
        pdf = chosen;
        return impresoraPdf(chosen);
    });
    const auto print = [&] {
        shell().clearMessages();
        frmImprimir dialog(installed.session(), false);
        dialog.CmdImprimir(1).click();
    };
    // The message names the chosen file; every failed print must show it once, titled "Impresión",
    // with the critical icon.
    const QString noRoom =
        QStringLiteral("No se puede escribir el archivo \"%1\": no queda espacio en el disco.").arg(chosen);
    const auto expectToldNoRoom = [&](const char* when) {
        ASSERT_EQ(shell().messages().size(), 1u) << when;
        EXPECT_EQ(shell().messages()[0].text, noRoom) << when;
        EXPECT_EQ(shell().messages()[0].title, QStringLiteral("Impresión")) << when;
        EXPECT_EQ(shell().messages()[0].icon, ui::Icon::Critical) << when;
    };

    // With the disk full, a print into a new file fails and leaves only the filler on the disk.
    disk.fill();
    print();
    expectToldNoRoom("a new file");
    EXPECT_EQ(QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{".filler"});
    disk.unfill();

    // With room again, the print succeeds with three pages; those bytes are kept to compare after
    // the failures below.
    print();
    EXPECT_TRUE(shell().messages().empty());
    EXPECT_EQ(pdfPageCount(chosen), 3);
    QFile first(chosen);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray whole = first.readAll();
    first.close();
    // No room at all, then 8 KiB free, which is room for part of the PDF: either way the earlier
    // file keeps every byte and no other file is left.
    for (const qint64 leaveFree : {qint64(0), qint64(8 * 1024)}) {
        disk.fill(leaveFree);
        print();
        expectToldNoRoom(leaveFree == 0 ? "no room" : "room for a part");
        ASSERT_TRUE(first.open(QIODevice::ReadOnly));
        EXPECT_EQ(first.readAll(), whole) << leaveFree;
        first.close();
        EXPECT_EQ(QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{".filler", "declaracion.pdf"}));
        disk.unfill();
    }
}

// After the database's folder is renamed during the session, the engine's log under the folder's new
// name is still the database's: a print into it is refused, and the log keeps the session's rows.
TEST_F(PrintWindows, APrintIntoTheLogThroughARenamedFolderIsRefused) {
    const QString database = installed.database().path();
    // An update that changes no value still writes to the engine's log, so the log has a size to
    // compare later.
    installed.database().execute(QStringLiteral("UPDATE PARAM SET Funcion = Funcion"));
    const QString before = QFileInfo(database).absolutePath();
    const QString after = before + QStringLiteral("-movida");
    // Named back whatever happens, for the fixture to remove it.
    struct Renamed {
        QString from, to;
        ~Renamed() { std::rename(QFile::encodeName(to).constData(), QFile::encodeName(from).constData()); }
    };
    // The database's folder is renamed while the database is open.
    ASSERT_EQ(std::rename(QFile::encodeName(before).constData(), QFile::encodeName(after).constData()), 0);
    const Renamed renamed{before, after};
    // The log's path under the folder's new name.
    const QString log = after + u'/' + QFileInfo(database).fileName() + QStringLiteral("-wal");
    const qint64 logSize = QFileInfo(log).size();
    ASSERT_GT(logSize, 0);
    const QString mens = folder.filePath(QStringLiteral("Mens.txt"));
    // escribeMens gives an empty string when it has written the file.
    ASSERT_EQ(returnform::validation::escribeMens(mens, {QStringLiteral("Ingrese el banco")}), QString());
    // The provider sends the print into the log through its new path.
    setProveedorImpresora([log] { return impresoraPdf(log); });

    FrmConsist form(installed.database(), mens, testkit::relojFijo());
    // The print is refused: RepInconsist gives false, the user is told once, and the log keeps its
    // size.
    EXPECT_FALSE(form.RepInconsist());
    ASSERT_EQ(shell().messages().size(), 1u);
    EXPECT_TRUE(shell().messages()[0].text.startsWith(
        QStringLiteral("\"%1\" no se puede usar como archivo de impresión").arg(log)))
        << shell().messages()[0].text.toStdString();
    EXPECT_EQ(QFileInfo(log).size(), logSize);
    EXPECT_EQ(installed.database().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
}

TEST_F(PrintWindows, AMissingReportIsToldAndNotShown) {
    // A report name with no file behind it is reported with a message, and no preview form opens.
    MuestraReporte(installed.database(), installed.session().rutaRpt + QStringLiteral("/00000099.PRN"),
                   QStringLiteral("Vprevia"), std::nullopt, false);
    ASSERT_EQ(shell().messages().size(), 1u);
    EXPECT_EQ(shell().messages()[0].text, QStringLiteral("Archivo Físico del Reporte no Existe"));
    EXPECT_TRUE(shell().forms().empty());
}

TEST_F(PrintWindows, TheMainWindowsEntryOpensTheDialogOfItsList) {
    for (const bool historico : {true, false}) {
        // Each callback checks that the dialog opened has the title of the list asked for.
        shell().queueForm([historico](QDialog& form) {
            EXPECT_EQ(form.windowTitle(), historico ? QStringLiteral("Imprimir Formularios enviados")
                                                    : QStringLiteral("Imprimir "));
            return 0;
        });
        abreImpresion(nullptr, installed.session(), historico);
    }
    // Both openings were recorded, the first as a form named frmImprimir.
    ASSERT_EQ(shell().forms().size(), 2u);
    EXPECT_EQ(shell().forms()[0].objectName, QStringLiteral("frmImprimir"));
}

TEST_F(PrintWindows, TheInconsistencyListPrintsOnTheChosenPrinter) {
    const QString mens = folder.filePath(QStringLiteral("Mens.txt"));
    QStringList faults;
    // 45 faults are enough for the list to print on two pages.
    for (int i = 0; i < 45; ++i)
        faults << QStringLiteral("Casilla %1 inconsistente").arg(100 + i);
    ASSERT_EQ(returnform::validation::escribeMens(mens, faults), QString());
    FrmConsist form(installed.database(), mens, testkit::relojFijo());
    ASSERT_TRUE(form.cmdImprimir().isEnabled());
    form.cmdImprimir().click();
    EXPECT_EQ(pdfPageCount(pdf), 2);
    EXPECT_TRUE(shell().messages().empty());

    // A provider that gives no printer stands for a cancelled print dialog: the print returns
    // false and tells the user it was cancelled.
    setProveedorImpresora([] { return std::unique_ptr<QPrinter>(); });
    EXPECT_FALSE(form.RepInconsist());
    ASSERT_EQ(shell().messages().size(), 1u);
    EXPECT_EQ(shell().messages()[0].text, QStringLiteral("La Impresión ha sido Cancelada."));
    EXPECT_EQ(shell().messages()[0].title, QStringLiteral("Impresión"));
}

// A name that leads to the session's database (a link put in a folder, a file name typed in the
// print dialog) is never opened by a print: the report, the inconsistency list and the file a printer
// writes (which it empties first) are each refused and the user told; the database, its log and
// every lock on them stay as they were.
TEST_F(PrintWindows, NoPrintOpensTheDatabaseUnderAnotherName) {
    const db::Database& base = installed.database();
    const QString database = base.path();
    // The session's own lock on the database is taken, so the test can check it is still held
    // after every refused print.
    session::DatabaseLock sessionLock;
    ASSERT_EQ(sessionLock.acquire(database), session::DatabaseLock::Outcome::Acquired);
    const testkit::HeldLocks before = testkit::heldLocks(database);
    // Before any print, the engine holds its read lock and the session holds its byte lock.
    ASSERT_GT(before.ownRecordLocks, 0) << "the engine holds its read lock on the file";
    ASSERT_TRUE(before.sessionByte);
    const qint64 size = QFileInfo(database).size();
    const qint64 logSize = QFileInfo(database + QStringLiteral("-wal")).size();
    const QString mens = folder.filePath(QStringLiteral("Mens.txt"));
    ASSERT_EQ(returnform::validation::escribeMens(mens, {QStringLiteral("Ingrese el banco")}), QString());

    struct Name {
        const char* what;
        std::function<bool(const QString& name)> make;
    };
    // Three ways for one name to lead to the database: a hard link, a symbolic link, and a
    // symbolic link to the engine's log.
    const std::vector<Name> names = {
        {"hard link",
         [&](const QString& name) {
             return ::link(QFile::encodeName(database).constData(), QFile::encodeName(name).constData()) == 0;
         }},
        {"symbolic link", [&](const QString& name) { return QFile::link(database, name); }},
        {"link to the engine's log",
         [&](const QString& name) { return QFile::link(database + QStringLiteral("-wal"), name); }},
    };
    // Each use runs over the name and gives what the user was told.
    struct Use {
        const char* what;
        QString use;
        QString whatToDo;
        std::function<QString(const QString& name)> run;
    };
    // Checks that no form opened and gives the only message shown; anything other than exactly one
    // message gives a marker that fails the text checks.
    const auto toldOnce = [this]() -> QString {
        EXPECT_TRUE(shell().forms().empty());
        return shell().messages().size() == 1 ? shell().messages()[0].text
                                              : QStringLiteral("<not told once>");
    };
    // Showing and printing a report (any mode other than "Vprevia"), opening the list of
    // inconsistencies, and printing into a file are each tried on every kind of name.
    const std::vector<Use> uses = {
        {"report shown", QStringLiteral("reporte"), QStringLiteral("Genere el reporte de nuevo."),
         [&](const QString& name) {
             MuestraReporte(base, name, QStringLiteral("Vprevia"), std::nullopt, false);
             return toldOnce();
         }},
        {"report printed", QStringLiteral("reporte"), QStringLiteral("Genere el reporte de nuevo."),
         [&](const QString& name) {
             MuestraReporte(base, name, QStringLiteral("xx"), std::nullopt, false);
             return toldOnce();
         }},
        {"inconsistency list", QStringLiteral("lista de inconsistencias"),
         QStringLiteral("Valide la declaración de nuevo."),
         [&](const QString& name) {
             // Here the refusal appears in the list's own text box instead of a message, and
             // printing is disabled.
             FrmConsist form(base, name, testkit::relojFijo());
             EXPECT_FALSE(form.cmdImprimir().isEnabled());
             EXPECT_TRUE(shell().messages().empty());
             return form.TxtPreliminar().toPlainText();
         }},
        {"file printed into", QStringLiteral("archivo de impresión"),
         QStringLiteral("Imprima de nuevo y elija otro nombre de archivo."),
         [&](const QString& name) {
             setProveedorImpresora([name] {
                 auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
                 printer->setOutputFormat(QPrinter::PdfFormat);
                 printer->setOutputFileName(name);
                 return printer;
             });
             FrmConsist form(base, mens, testkit::relojFijo());
             EXPECT_FALSE(form.RepInconsist());
             return toldOnce();
         }},
    };
    for (const Use& use : uses) {
        for (const Name& kind : names) {
            SCOPED_TRACE(std::string(use.what) + ", " + kind.what);
            // The same name is reused on every pass; it is removed at the end of each, so the next
            // kind of link can be made there.
            const QString name = folder.filePath(QStringLiteral("00000001.PRN"));
            ASSERT_TRUE(kind.make(name));
            shell().clearMessages();
            const QString told = use.run(name);
            // Each refusal quotes the name and the use, and ends with what the user should do
            // next.
            EXPECT_TRUE(
                told.startsWith(QStringLiteral("\"%1\" no se puede usar como %2: es la base de datos con la "
                                               "que trabaja la aplicación")
                                    .arg(name, use.use)))
                << told.toStdString();
            EXPECT_TRUE(told.endsWith(use.whatToDo)) << told.toStdString();
            ASSERT_TRUE(QFile::remove(name)); // the link, not what it leads to
        }
    }
    // After every refusal, the locks, the sizes of the database and its log, and the integrity
    // check are as they were before.
    const testkit::HeldLocks after = testkit::heldLocks(database);
    EXPECT_EQ(after.ownRecordLocks, before.ownRecordLocks);
    EXPECT_TRUE(after.sessionByte);
    EXPECT_EQ(QFileInfo(database).size(), size);
    EXPECT_EQ(QFileInfo(database + QStringLiteral("-wal")).size(), logSize);
    EXPECT_EQ(installed.database().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
}
