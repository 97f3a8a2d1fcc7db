/*
 * Checks the printed tax return from its inputs to its command file. The fixture fills a
 * PrintedReturn tied to a freshly installed database. `run` has GeneraDeclaracion write into an
 * in-memory buffer, decodes it as CP1252 and splits it into lines. Each test sets boxes and fields
 * on `r`, runs the generator and looks for exact command lines, where
 * "pPos|x|y|text|bold|size|page|" places a text and "pCuadro" a rectangle, both tagged with a
 * zero-based page. ImprimeReporte also gets checked: it keeps a report file and a SPOOL row only
 * when the run completes. CargarCasillas fills the same `r` from the current or the history
 * tables.
 */
#include "platform/text/cp1252.h"
#include "platform/ui/test_shell.h"
#include "printing/command_reader.h"
#include "printing/printed_return/cargar_casillas.h"
#include "printing/printed_return/imprime_reporte.h"
#include "printing/printed_return/print_request.h"
#include "printing/printed_return/report_run.h"
#include "printing/render/reading_pass.h"
#include "tests/printing/demo_return.h"
#include "tests/support/installed_database.h"
#include "tests/support/statement_log.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace printing;

namespace {

// The generator ends each line with CRLF, so the split leaves one empty last element; it is
// dropped, and "a\r\nb\r\n" gives {"a", "b"}. Only that one trailing element goes, so an empty
// line inside the file stays.
QStringList linesOf(const QByteArray& bytes) {
    QStringList lines = vb::fromCp1252(bytes).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    return lines;
}

// Each test gets its own installed database and its own return, so boxes set by one test never
// reach another.
class PrintedReturnRun : public ::testing::Test {
protected:
    InstalledDatabase installed;
    PrintedReturn r;

    void SetUp() override {
        // `r` keeps a pointer into `installed`. Since `installed` is declared first, it is
        // destroyed after `r`, and the pointer never outlives the database.
        r.database = &installed.database();
        r.ruc = QStringLiteral("10123456789");
        r.periodo = QStringLiteral("2009");
        r.nombre = QStringLiteral("PEREZ LOPEZ JUAN");
        r.uit = QStringLiteral("3550");
        r.setCasilla(171, QStringLiteral("3")); // a saved return always has its income type
    }

    // The buffer is opened write-only before the call because GeneraDeclaracion writes straight
    // into it. The page count it returns is handed back through `hojas` only when a pointer is
    // given.
    QStringList run(const EleccionImpresion& eleccion, std::int16_t* hojas = nullptr) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const std::int16_t pages = GeneraDeclaracion(r, eleccion, buffer);
        if (hojas != nullptr)
            *hojas = pages;
        return linesOf(buffer.data());
    }

    // Prints the return alone: the option carries no annex groups.
    QStringList declaracion() { return run({OpcionImpresion::Declaracion, {}}); }

    // The spool fields ImprimeReporte records; tests count SPOOL rows to see whether a run left
    // one.
    SpoolEntry spoolEntry() const {
        return {kCodRepDeclaracion, 6, r.ruc, QStringLiteral("DEMO"),
                QDateTime(QDate(2010, 3, 31), QTime(10, 0))};
    }
    int spoolRows() {
        return installed.database().scalar(QStringLiteral("SELECT count(*) FROM [SPOOL]")).toInt();
    }
};

} // namespace

// Positive amounts fill 15 characters, while a negative one adds its closing parenthesis as a
// 16th. So "1,500" and "(1,500)" put their digits in the same columns. An empty value gives 15
// blanks, a text that is no number is right-aligned as it stands, and a 17-character amount is not
// cut.
TEST(AmountCell, DigitsOfPositiveAndNegativeAmountsShareTheirColumns) {
    struct Case {
        QString stored;
        QString cell;
    };
    for (const Case& c :
         {Case{"1500", "          1,500"}, Case{"-1500", "         (1,500)"}, Case{"", "               "},
          Case{"0", "              0"}, Case{"-1234", "         (1,234)"}, Case{"-700", "           (700)"},
          Case{"1234567890123", "1,234,567,890,123"}, Case{"A1", "             A1"}})
        EXPECT_EQ(montoCasilla(c.stored), c.cell) << c.stored.toStdString();
    // Padding goes on the left up to the width, and a longer text is returned whole. Yet a width
    // of 200 yields only 81 characters, so a large width is not always honoured.
    EXPECT_EQ(AlineaDerecha(QStringLiteral("1,234"), 15), QStringLiteral("          1,234"));
    EXPECT_EQ(AlineaDerecha(QStringLiteral("123456789012345678"), 15), QStringLiteral("123456789012345678"));
    EXPECT_EQ(AlineaDerecha(QStringLiteral("x"), 200).size(), 81);
}

// The sign counts inside the three places: -5 becomes "-05", not "-005". Numbers of four or more
// digits are left whole.
TEST(BoxNumber, ThreeDigitsWithLeadingZeros) {
    const struct {
        int box;
        const char* text;
    } cases[] = {{0, "000"},   {7, "007"},   {15, "015"},    {99, "099"}, {100, "100"},
                 {507, "507"}, {999, "999"}, {1000, "1000"}, {-5, "-05"}, {-15, "-15"}};
    for (const auto& c : cases)
        EXPECT_EQ(numeroCasilla(c.box), QLatin1String(c.text)) << c.box;
}

// The first lines are the font, page-count, orientation and colour directives, followed by the
// bold size-16 title on page 0. Three pages need exactly two breaks, and the page count is written
// once only.
TEST_F(PrintedReturnRun, TheReturnAloneIsThreePagesOpenedByTheirDirectives) {
    std::int16_t hojas = 0;
    const QStringList lines = run({OpcionImpresion::Declaracion, {}}, &hojas);
    EXPECT_EQ(hojas, 3);
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines.mid(0, 5),
              (QStringList{"<!font!>Courier New<!/font!>", "<!nHojas!>3<!/nHojas!>",
                           "<!Orientacion!>V<!/Orientacion!>", "<!Color!>&H00FFFFC0&<!/Color!>",
                           "pPos|300|350|KAVEL|True|16|0|"}));
    EXPECT_EQ(lines.count(QStringLiteral("pNuevaHoja")), 2);
    EXPECT_EQ(lines.count(QStringLiteral("<!nHojas!>3<!/nHojas!>")), 1);
    // Each page's number sits at 9000,400 and carries that page's zero-based index, so "Pag. 2" is
    // tagged 1.
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(
            lines.contains(QStringLiteral("pPos|9000|400|Pag. %1|False|8|%2|").arg(page).arg(page - 1)));
    // The second page opens with the writer's directives, then the break and the orientation.
    const qsizetype brk = lines.indexOf(QStringLiteral("pNuevaHoja"));
    EXPECT_EQ(
        lines.mid(brk - 3, 5),
        (QStringList{"<!font!>Courier New<!/font!>", "<!Orientacion!>V<!/Orientacion!>",
                     "<!Color!>&H00FFFFC0&<!/Color!>", "pNuevaHoja", "<!Orientacion!>V<!/Orientacion!>"}));
    // The RUC appears bold at 3850,1170 on the third page (index 2).
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|3850|1170|10123456789|True|8|2|")));
    // With no control number set, its label is not written at all.
    EXPECT_FALSE(lines.contains(QStringLiteral("pPos|300|1720|NRO. CONTROL: |False|8|0|")));
}

// A taxpayer's name or e-mail is drawn as it is, on every page that shows it; the return keeps its
// three upright pages whatever the texts hold.
TEST_F(PrintedReturnRun, NamesAndAddressesThatLookLikeCommandsPrintAsThemselves) {
    // Each text imitates a page break, a directive, the start of a directive tag, the field
    // separator or a line end. If any of them cut a line or were read as a command, the pages
    // would change.
    const QString texts[] = {QStringLiteral("pNuevaHoja"), QStringLiteral("<!Orientacion!>H<!/Orientacion!>"),
                             QStringLiteral("<!a@b.pe"), QStringLiteral("a|b"), QStringLiteral("\r\n")};
    for (const QString& typed : texts) {
        SCOPED_TRACE(typed.toStdString());
        r.nombre = typed;
        // Box 580 is the e-mail text that page two draws at 6000,14760.
        r.setCasilla(580, typed);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_EQ(GeneraDeclaracion(r, {OpcionImpresion::Declaracion, {}}, buffer), 3);
        // The file is read back as the printer and the preview read it. A stray break would add a
        // sheet, and a stray "H" directive would turn one landscape.
        const std::vector<PrintCommand> commands = readCommands(buffer.data());
        const std::vector<Page> sheets = printPass(commands, std::nullopt);
        ASSERT_EQ(sheets.size(), 3U);
        ASSERT_EQ(previewPass(commands, std::nullopt).boxes.size(), 3U);
        for (std::size_t page = 0; page < sheets.size(); ++page) {
            EXPECT_FALSE(sheets[page].landscape) << page;
            int names = 0;
            // The name must appear once at 3850,1450 on every one of the three pages.
            for (const Drawing& d : sheets[page].drawings)
                if (const auto* t = std::get_if<TextCommand>(&d); t != nullptr && t->text == typed)
                    names += t->x == 3850 && t->y == 1450 ? 1 : 0;
            EXPECT_EQ(names, 1) << page;
        }
        bool mail = false;
        for (const Drawing& d : sheets[1].drawings)
            if (const auto* t = std::get_if<TextCommand>(&d))
                mail = mail || (t->x == 6000 && t->y == 14760 && t->text == typed);
        EXPECT_TRUE(mail);
    }
}

TEST_F(PrintedReturnRun, PageOneShowsTheBoxesAndTheCapOfBox507) {
    // A negative box prints its number at 8825 and its amount in parentheses at 9275 on the same
    // row.
    r.setCasilla(511, QStringLiteral("-700"));
    r.setCasilla(107, QStringLiteral("45000"));
    r.setCasilla(28, QStringLiteral("4445566"));
    const QStringList lines = declaracion();
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|8825|9900|511|False|8|0|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|9275|9900|           (700)|False|8|0|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|9275|7200|         45,000|False|8|0|")));
    // Nothing is set for the box at 9275,3960, so its cell is 15 blanks rather than missing.
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|9275|3960|               |False|8|0|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|250|7740|Deducción  (20% del monto consignado en la "
                                              "casilla 107- Máximo S/. 85,200)|False|8|0|")));
    // Box 28 prints as stored, with no amount formatting.
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|9030|1440|4445566|False|8|0|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pCuadro|150|2820|11000|3360|0|")));
    // No loss balance without boxes 115 and 151.
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("SALDO DE LAS PÉRDIDAS")));

    // Box 151 set even to "0" is enough, with 115 still unset, to bring the loss-balance lines in.
    r.setCasilla(151, QStringLiteral("0"));
    r.setCasilla(147, QStringLiteral("-20"));
    const QStringList withLosses = declaracion();
    EXPECT_TRUE(withLosses.contains(QStringLiteral("pPos|250|12600|2005|False|8|0|")));
    EXPECT_TRUE(withLosses.contains(QStringLiteral("pPos|7050|12600|            (20)|False|8|0|")));
    EXPECT_TRUE(withLosses.contains(QStringLiteral("pPos|8825|13410|562|False|8|0|")));
}

// A tax unit or an income type that is no number stops the run with the technical-error message,
// and nothing of the report is kept.
TEST_F(PrintedReturnRun, ABadTaxUnitOrIncomeTypeStopsTheRunWithTheTechnicalError) {
    // With the shell in scope, messages the run shows are recorded by `shell` instead of being
    // displayed.
    ui::TestShell shell;
    const ui::ScopedShell scoped(shell);
    // Two cases spoil the tax unit and two spoil the income type in box 171. Each one alone must
    // stop the run.
    const struct {
        const char* what;
        QString uit;
        QString tipo;
    } cases[] = {
        {"an empty tax unit", "", "3"},
        {"a tax unit that is no number", "TRES MIL", "3"},
        {"an empty box 171", "3550", ""},
        {"a box 171 that is no number", "3550", "X"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shell.clearMessages();
        r.uit = c.uit;
        r.setCasilla(171, c.tipo);
        // A stopped run must leave no file in the folder, no SPOOL row and exactly one message
        // with the technical-error text.
        EXPECT_FALSE(
            ImprimeReporte(r, {OpcionImpresion::Declaracion, {}}, spoolEntry(), dir.path()).completo);
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
        EXPECT_EQ(spoolRows(), 0);
        ASSERT_EQ(shell.messages().size(), 1u);
        EXPECT_EQ(shell.messages()[0],
                  (ui::Message{QStringLiteral("Error Técnico : ( 13) No coinciden los tipos"),
                               QStringLiteral("Impresión"), ui::Icon::Critical}));
    }
    shell.clearMessages();
    // A tax unit with blanks around it is still read as a number: the run completes, keeps its
    // file and one row, and says nothing.
    r.uit = QStringLiteral(" 3550 ");
    r.setCasilla(171, QStringLiteral("3"));
    const ResultadoReporte ok =
        ImprimeReporte(r, {OpcionImpresion::Declaracion, {}}, spoolEntry(), dir.path());
    EXPECT_TRUE(ok.completo);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(ok.archivo)));
    EXPECT_EQ(spoolRows(), 1);
    EXPECT_TRUE(shell.messages().empty());
}

TEST_F(PrintedReturnRun, PageTwoFollowsTheIncomeTypeAndThePayment) {
    // The bank's PARAM description holds the long name padded to 37 characters and then the short
    // name. Only "BCP" is printed later, so the short name is taken after that padding.
    installed.insertParam(QStringLiteral("004"), QStringLiteral("02"),
                          QStringLiteral("BANCO DE CREDITO DEL PAIS").leftJustified(37) +
                              QStringLiteral("BCP"));
    installed.insertParam(QStringLiteral("979"), QStringLiteral("Z9"), QStringLiteral("ABOGADO"));
    struct Case {
        QString tipo;
        int column167;
        QString assistant;
        QString text;
    };
    // Types 1 and 3 put box 167 in column 7050, while 2 and 0 put it in 9275. Only type 1 changes
    // the assistant line to box 156. Type 0 shares its text with 3 but its column with 2. "De
    // Trabajo " keeps its trailing blank.
    for (const Case& c : {Case{"1", 7050, "156", "De Capital"}, Case{"2", 9275, "125", "De Trabajo "},
                          Case{"3", 7050, "125", "Ambas Rentas"}, Case{"0", 9275, "125", "Ambas Rentas"}}) {
        r.setCasilla(171, c.tipo);
        r.setCasilla(167, QStringLiteral("1500"));
        const QStringList lines = declaracion();
        EXPECT_TRUE(
            lines.contains(QStringLiteral("pPos|%1|4230|          1,500|False|8|1|").arg(c.column167)))
            << c.tipo.toStdString();
        EXPECT_TRUE(lines.contains(QStringLiteral("pPos|250|11520|ASISTENTE CASILLA %1 - Saldo a favor del "
                                                  "ejercicio anterior|True|8|1|")
                                       .arg(c.assistant)));
        EXPECT_TRUE(lines.contains(QStringLiteral("pPos|9275|13950|%1|False|8|1|").arg(c.text)));
    }
    r.setCasilla(599, QStringLiteral("C"));
    // Box 15 holds "02" yet prints as the amount cell of 2, while the bank code "02" of
    // `bancoPago` is looked up and shows "BCP".
    r.setCasilla(15, QStringLiteral("02"));
    r.setCasilla(25, QStringLiteral("Z9"));
    r.setCasilla(554, QStringLiteral("1"));
    r.setCasilla(580, QStringLiteral("juan.perez@corr"));
    r.setCasilla(581, QStringLiteral("eo.example.com"));
    r.bancoPago = QStringLiteral("02");
    r.nroCheque = QStringLiteral("00012345");
    const QStringList lines = declaracion();
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|6600|10440||False|8|1|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|8825|10440| X|False|8|1|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|9275|10710|00012345|False|8|1|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|7050|10980|              2|False|8|1|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|9275|10980|           BCP|False|8|1|")));
    // Looked-up names such as the profession and the short bank name are right-aligned to 14
    // characters.
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|7050|13680|       ABOGADO|False|8|1|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|10000|14220|SI|False|8|1|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|10000|14490|NO|False|8|1|")));
    // Boxes 580 and 581 are joined with nothing between them into one address.
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|6000|14760|juan.perez@correo.example.com|False|8|1|")));
    // Its two x values are equal, so this is an upright line on page two.
    EXPECT_TRUE(lines.contains(QStringLiteral("pCuadro|5900|14700|5900|14970|1|")));
}

// A code stored with blanks around it, or in another letter case, still names its bank and its
// profession.
TEST_F(PrintedReturnRun, PageTwoFindsTheBankAndTheProfessionByTheirCodesTrimmed) {
    // The return's codes are fixed. Only the stored PARAM codes vary, by blanks at either end or
    // by letter case.
    r.setCasilla(599, QStringLiteral("C"));
    r.setCasilla(25, QStringLiteral("P1"));
    r.bancoPago = QStringLiteral("K5");
    r.nroCheque = QStringLiteral("00012345");
    const struct {
        const char* bank;
        const char* profession;
    } stored[] = {{" K5", " P1"}, {"K5 ", "P1 "}, {" K5 ", " P1 "}, {"k5", "p1"}};
    for (const auto& codes : stored) {
        // Old rows are deleted first so that each round holds exactly one row per code, and a
        // match can come only from the variant under test.
        installed.deleteParam(QStringLiteral("004"));
        installed.deleteParam(QStringLiteral("979"));
        installed.insertParam(QStringLiteral("004"), QString::fromLatin1(codes.bank),
                              QStringLiteral("BANCO DEL SUR").leftJustified(37) + QStringLiteral("SUR"));
        installed.insertParam(QStringLiteral("979"), QString::fromLatin1(codes.profession),
                              QStringLiteral("CONTADOR"));
        const QStringList lines = declaracion();
        EXPECT_TRUE(lines.contains(QStringLiteral("pPos|9275|10980|           SUR|False|8|1|")))
            << codes.bank;
        EXPECT_TRUE(lines.contains(QStringLiteral("pPos|7050|13680|      CONTADOR|False|8|1|")))
            << codes.profession;
    }
}

TEST_F(PrintedReturnRun, PageThreeAnswersEachQuestionByItsOwnRule) {
    installed.insertParam(QStringLiteral("044"), QStringLiteral("1"),
                          QStringLiteral("DOCUMENTO NACIONAL DE IDENTIDAD").leftJustified(31) +
                              QStringLiteral("DNI"));
    r.setCasilla(556, QStringLiteral("2"));
    r.setCasilla(301, QStringLiteral("1"));
    r.setCasilla(235, QStringLiteral("Q"));
    r.setCasilla(560, QStringLiteral("0"));
    r.setCasilla(27, QStringLiteral("2"));
    r.setCasilla(118, QStringLiteral("-1500"));
    r.setCasilla(820, QStringLiteral("RODRIGUEZ MARTI"));
    r.setCasilla(830, QStringLiteral("OLD"));
    r.setCasilla(892, QStringLiteral("N CARLOS"));
    const QStringList lines = declaracion();
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|6600|2640||False|8|2|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|8825|2640| X|False|8|2|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|9275|3960|1-DNI|False|8|2|")));
    // Code "Q" has no PARAM row, so only the code and the dash are printed.
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|9275|5580|Q-|False|8|2|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|10000|7470|NO|False|8|2|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|10000|7740||False|8|2|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|10000|9630|NO|False|8|2|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|10000|9900|NO|False|8|2|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|9275|9090|         (1,500)|False|8|2|")));
    // Box 820 joined to box 892 gives the full name. Box 830 takes no part in it.
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|250|12600|RODRIGUEZ MARTIN CARLOS|False|8|2|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|9275|12870|               |False|8|2|")));
}

TEST_F(PrintedReturnRun, ASentReturnShowsItsOrderBlock) {
    // The order number is right-aligned to eight characters on page one, and the control number
    // likewise on page three.
    r.nOrden = QStringLiteral("123");
    r.control = QStringLiteral("45");
    const QStringList lines = declaracion();
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|9950|1720|     123|True|8|0|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("pPos|1800|1720|      45|True|8|2|")));
    // An order number of blanks only counts as none, so its label is not written.
    r.nOrden = QStringLiteral("   ");
    EXPECT_FALSE(declaracion().contains(QStringLiteral("pPos|8700|1720|NRO. ORDEN: |False|8|0|")));
}

// An annex-only run opens straight on the annex title, with no return directives and no page
// break, in one page.
TEST_F(PrintedReturnRun, AnAnnexOnlyRunWritesNoDirectiveOfTheReturn) {
    std::int16_t hojas = 0;
    const QStringList lines = run({OpcionImpresion::Anexo, {GrupoAnexo::Condominos}}, &hojas);
    EXPECT_EQ(hojas, 1);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.front(), QStringLiteral("pPos|450|350|KAVEL|True|16|0|"));
    EXPECT_FALSE(lines.contains(QStringLiteral("pNuevaHoja")));
}

TEST_F(PrintedReturnRun, TheBoxesLoadFromTheSavedOrTheSentReturn) {
    db::Database& base = installed.database();
    // Builds an INSERT into DET or HDET for the test's RUC. A sent row also fills CORREL with
    // '002', the sending the second load asks for.
    const auto det = [&](const QString& table, const QString& box, const QString& value, bool sent) {
        QString sql =
            QStringLiteral("INSERT INTO [%1] ([tip_doc_d], [DOC_ID_D], [PERIODO], [FORMULARIO], [SEMANA], "
                           "%2[Casilla], [I_VALOR], [idcasilla], [estado], [cNumero]) VALUES (6, ?, "
                           "'2009', '7724', 0, %3?, ?, '01', 0, '000000')")
                .arg(table, sent ? QStringLiteral("[CORREL], ") : QString(),
                     sent ? QStringLiteral("'002', ") : QString());
        base.execute(sql, {r.ruc, box, value});
    };
    det(QStringLiteral("DET"), QStringLiteral("100"), QStringLiteral("5000"), false);
    det(QStringLiteral("DET"), QStringLiteral("790"), QStringLiteral("X"), false);
    det(QStringLiteral("DET"), QStringLiteral("835"), QStringLiteral("ANA"), false);
    det(QStringLiteral("HDET"), QStringLiteral("100"), QStringLiteral("7000"), true);
    base.execute(
        QStringLiteral("INSERT INTO [CAB] ([tip_doc_d], [DOC_ID_D], [PERIODO], [FORMULARIO], [SEMANA], "
                       "[fec_pro], [bcolibrad], [nrocheque], [cheque], [efectivo], [rectifica], [estado], "
                       "[cNumero]) VALUES (6, ?, '2009', '7724', 0, '01/04/2010', '02', '555', '100', NULL, "
                       "'1', 0, '000000')"),
        {r.ruc});
    // Values left over from an earlier return must be cleared by the load, not kept.
    r.cheque = QStringLiteral("left over");
    r.setCasilla(200, QStringLiteral("left over"));
    CargarCasillas(r, 0);
    EXPECT_EQ(r.casilla(100), QStringLiteral("5000"));
    EXPECT_EQ(r.casilla(835), QStringLiteral("ANA"));
    // Box 200 has no row, so the load empties it. A NULL `efectivo` in CAB also comes back empty.
    EXPECT_EQ(r.casilla(200), QString());
    EXPECT_EQ(r.bancoPago, QStringLiteral("02"));
    EXPECT_EQ(r.cheque, QStringLiteral("100"));
    EXPECT_EQ(r.efectivo, QString());
    EXPECT_EQ(r.rectifica, QStringLiteral("1"));

    // Reading the history tables for sending 002 gives HDET's value of box 100. Box 835, stored
    // only in DET, comes back empty.
    r.historico = true;
    r.correl = QStringLiteral("002");
    CargarCasillas(r, 0);
    EXPECT_EQ(r.casilla(100), QStringLiteral("7000"));
    EXPECT_EQ(r.casilla(835), QString());
    EXPECT_EQ(r.cheque, QString()); // no header row of that sending
}

TEST_F(PrintedReturnRun, AFailedRunIsToldAndLeavesNoReport) {
    QTemporaryDir dir;
    // A first run that succeeds shows how a good report looks: three pages, a file of over 1000
    // bytes and one SPOOL row.
    r.historico = true; // history tables of a sending hold no correl: the statements still run
    const ResultadoReporte ok =
        ImprimeReporte(r, {OpcionImpresion::Declaracion, {}}, spoolEntry(), dir.path());
    EXPECT_TRUE(ok.completo);
    EXPECT_EQ(ok.hojas, 3);
    EXPECT_GT(QFileInfo(dir.filePath(ok.archivo)).size(), 1000);

    // Dropping a table the condominium annex reads makes the second run fail partway. It asks for
    // the return too, so part of it may already have been written.
    installed.database().execute(QStringLiteral("DROP TABLE [HF7716CONDOMI]"));
    const ResultadoReporte failed = ImprimeReporte(
        r, {OpcionImpresion::DeclaracionYAnexo, {GrupoAnexo::Condominos}}, spoolEntry(), dir.path());
    EXPECT_FALSE(failed.completo);
    // This run's message goes to the database's own shell, not to a local one.
    ASSERT_EQ(installed.shell().messages().size(), 1u);
    EXPECT_EQ(installed.shell().messages()[0].title, QStringLiteral("Impresión"));
    EXPECT_TRUE(installed.shell().messages()[0].text.startsWith(QStringLiteral("Error Técnico : ")));
    // The earlier report stays as it was, and the failed one left no row and no file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{ok.archivo});
    EXPECT_EQ(spoolRows(), 1);
}

// The print list, the boxes and header of the chosen return, and every annex with its payers' names
// and the codes read from PARAM: no statement reads a whole table that grows with the family's data.
TEST_F(PrintedReturnRun, EveryLookupOfThePrintIsServedByAnIndex) {
    db::Database& base = installed.database();
    // The seeded demo data gives the list, box, header and annex statements rows to read.
    demo::seedReturn(base);
    r.ruc = demo::kRuc;
    // Runs the print list for the current and the history returns, loads the boxes, then prints
    // the return with every annex group. These are the statements that checkPlans inspects.
    const auto print = [&] {
        for (const bool historico : {false, true}) {
            const ConsultaLista lista = consultaDeclaraciones(base, demo::kUsuario, historico);
            base.query(lista.sql, lista.params);
        }
        CargarCasillas(r, 0);
        run({OpcionImpresion::DeclaracionYAnexo,
             {GrupoAnexo::RentasTrabajo, GrupoAnexo::DeudaCapital, GrupoAnexo::DeudaTrabajo,
              GrupoAnexo::ExoneradasInafectas, GrupoAnexo::Condominos, GrupoAnexo::Fideicomisos,
              GrupoAnexo::Dividendos}});
    };
    // checkPlans runs `print` and looks at the plans of statements containing these fragments. An
    // empty faults() string means none reads a whole table.
    EXPECT_EQ(testkit::checkPlans(base, print,
                                  {"FROM [CAB] h INNER JOIN [CONT] t", "FROM [HCAB] h INNER JOIN [CONT] t",
                                   "FROM [PARAM]", "SELECT [des_razon], [des_ape_pat]", "FROM [DET]",
                                   "FROM [F7716RETDET]"})
                  .faults(),
              "");
}
