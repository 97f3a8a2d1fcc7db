// The send report run as a process on a saved return, as the sending program starts it.
#include "platform/profile/profile.h"
#include "printing/command_reader.h"
#include "tests/support/accounts.h"
#include "tests/support/small_disk.h"
#include "tests/verifier/saved_return.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sendreport {
namespace {

using verifier::testing::kArgument;
using verifier::testing::kTaxpayer;
using verifier::testing::readFile;
using verifier::testing::RunResult;
using verifier::testing::SavedReturn;
using verifier::testing::writeFile;

// Exit codes the program returns, as these tests use them: report written, no data for the
// argument, and failure.
constexpr int kWritten = 0;
constexpr int kNoData = 1;
constexpr int kFailed = 2;

// Characters 18 to 36 of the argument.
const QString kKey = QStringLiteral("7724200900012345678");
// The name given to bank code 02 in the cheque test. Its golden file carries this name.
const QString kBank = QStringLiteral("BANCO DE CRÉDITO DEL PERÚ S.A.");
// The exact error output of a run that finds no return or no taxpayer for its argument.
const QString kNoDataMessage =
    QStringLiteral("Error: ¡No existe data para generar el reporte de envío!\r\n\n\n");

// Reads a golden file from the fixtures folder. Reports are compared byte for byte against these
// files.
QByteArray fixture(const char* name) {
    return readFile(QStringLiteral(SENDREPORT_FIXTURES "/") + QString::fromLatin1(name));
}

// A header row of a return of 2009 paid in cash (no cheque number) or by cheque.
void header(SavedReturn& r, const QString& taxpayer, const QString& chequeNumber, const QString& bankCode) {
    // One CAB row for form 7724, period 2009, week 0, of a taxpayer with document type 6. An empty
    // cheque number stands for a cash payment.
    r.insert(QStringLiteral("CAB"), {{QStringLiteral("tip_doc_d"), 6},
                                     {QStringLiteral("DOC_ID_D"), taxpayer},
                                     {QStringLiteral("PERIODO"), QStringLiteral("2009")},
                                     {QStringLiteral("FORMULARIO"), QStringLiteral("7724")},
                                     {QStringLiteral("SEMANA"), 0},
                                     {QStringLiteral("nrocheque"), chequeNumber},
                                     {QStringLiteral("bcolibrad"), bankCode}});
}

// Adds one box row per pair, with its value as text.
void boxes(SavedReturn& r, std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const auto& [box, value] : values)
        r.box(QString::fromLatin1(box), QString::fromLatin1(value));
}

// The return of the cash golden files; the rows of boxes 721, 722 and 790 are not read.
void cashReturn(SavedReturn& r) {
    header(r, kTaxpayer, QString(), QString());
    boxes(r, {{"161", "-500"},
              {"166", "350"},
              {"142", "1200"},
              {"168", "1200"},
              {"598", "1550"},
              {"171", "3"},
              {"871", "0"},
              {"721", "9"},
              {"722", "9"},
              {"790", "9"}});
}

class SendReport : public ::testing::Test {
protected:
    // run passes the argument as a single command-line argument. runPieces passes each piece as
    // its own argument, as an unquoted command line would split it.
    RunResult run(const QString& argument = kArgument) const { return runPieces({argument}); }
    RunResult runPieces(const QStringList& pieces) const { return runIn(ret, pieces); }
    static RunResult runIn(const SavedReturn& r, const QStringList& pieces) {
        return r.runProgram(QStringLiteral(SENDREPORT_PROGRAM), pieces);
    }

    QString rpt() const { return rptOf(ret); }
    QString tmp() const { return tmpOf(ret); }
    // Both folders end in a slash, so file names are appended directly. The symlink test removes
    // that slash to name the folder itself.
    static QString rptOf(const SavedReturn& r) { return r.environment().folder + QStringLiteral("RPT/"); }
    static QString tmpOf(const SavedReturn& r) { return r.environment().folder + QStringLiteral("TMP/"); }

    void header(const QString& taxpayer, const QString& chequeNumber, const QString& bankCode) {
        sendreport::header(ret, taxpayer, chequeNumber, bankCode);
    }
    void bank(const QString& code, const QString& name) {
        // A bank parameter row. The name is padded to 37 columns and followed by three more
        // characters, so only the first 37 columns hold the name.
        ret.insert(QStringLiteral("PARAM"),
                   {{QStringLiteral("Numero"), QStringLiteral("004")},
                    {QStringLiteral("Argumento"), code},
                    {QStringLiteral("Funcion"), name.leftJustified(37) + QStringLiteral("BCP")},
                    {QStringLiteral("Correl_Param"), QString()}});
    }
    void cashReturn() {
        header(kTaxpayer, QString(), QString());
        boxes(ret, {{"161", "-500"},
                    {"166", "350"},
                    {"142", "1200"},
                    {"168", "1200"},
                    {"598", "1550"},
                    {"171", "3"},
                    {"871", "0"},
                    {"721", "9"},
                    {"722", "9"},
                    {"790", "9"}});
    }

    // The register's rows as "CodRep Secuencia Archivo Fecha Usuario tip_doc_d DOC_ID_D".
    static QStringList spoolRows(SavedReturn& r) {
        // Rows are ordered by file name, so numbered reports appear in the order they were
        // written. Each row's fields are joined by single spaces.
        const db::Recordset rs =
            r.database().query(QStringLiteral("SELECT CodRep, Secuencia, Archivo, Fecha, Usuario, tip_doc_d, "
                                              "DOC_ID_D FROM SPOOL ORDER BY Archivo"));
        QStringList rows;
        for (int row = 0; row < rs.rowCount(); ++row) {
            QStringList values;
            for (int c = 0; c < rs.columnCount(); ++c)
                values << rs.text(row, c);
            rows << values.join(u' ');
        }
        return rows;
    }
    QStringList spoolRows() { return spoolRows(ret); }
    static QStringList files(const QString& folder) {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }

    // Nothing written, nothing registered.
    static void expectNothingLeft(SavedReturn& r, const char* name) {
        // Used after failed runs: no file in either folder and no register row.
        EXPECT_EQ(files(rptOf(r)), QStringList()) << name;
        EXPECT_EQ(files(tmpOf(r)), QStringList()) << name;
        EXPECT_EQ(spoolRows(r), QStringList()) << name;
    }

    SavedReturn ret;
};

TEST_F(SendReport, CashReturnInBothForms) {
    cashReturn();

    const RunResult result = run();

    EXPECT_EQ(result.exitCode, kWritten);
    EXPECT_EQ(result.errorOutput, QString());
    // The summary goes to TMP and the printable report to RPT, both under the key. A numbered
    // copy, 00000001.PRN, of the same report is also written and registered.
    EXPECT_EQ(readFile(tmp() + kKey + QStringLiteral(".txt")), fixture("cash_return.txt"));
    EXPECT_EQ(readFile(rpt() + kKey + QStringLiteral(".PRN")), fixture("cash_return.PRN"));
    EXPECT_EQ(readFile(rpt() + QStringLiteral("00000001.PRN")), fixture("cash_return.PRN"));
    // The preview reads every line: four directives and 27 free lines.
    EXPECT_EQ(printing::readCommands(fixture("cash_return.PRN")).size(), 31U);
    // The work file is gone once copied.
    EXPECT_EQ(files(tmp()), QStringList{kKey + QStringLiteral(".txt")});
    EXPECT_EQ(files(rpt()), (QStringList{QStringLiteral("00000001.PRN"), kKey + QStringLiteral(".PRN")}));
    // The first register row: the CodRep value, sequence 1, the numbered file, the run's time, the
    // user, and the taxpayer's document type and number.
    EXPECT_EQ(spoolRows(), QStringList{QStringLiteral(
                               "RP0021 000001 00000001.PRN 2010-02-01 09:08:07 DEMO 6 10408725131")});
}

TEST_F(SendReport, ChequeReturnWithItsBankInBothForms) {
    // The cheque number is stored with blanks around it.
    header(kTaxpayer, QStringLiteral(" 00012345 "), QStringLiteral("02"));
    // Code 01 carries a wrong name, so matching the wrong code would show in the report.
    bank(QStringLiteral("01"), QStringLiteral("BANCO EQUIVOCADO"));
    // The family may store a code with blanks at either end: the trimmed code names the bank.
    bank(QStringLiteral(" 02 "), kBank);
    boxes(ret, {{"161", "2500"}, {"166", "2500"}, {"598", "2500"}, {"171", "1"}, {"871", "1"}});

    const RunResult result = run();

    EXPECT_EQ(result.exitCode, kWritten);
    EXPECT_EQ(result.errorOutput, QString());
    EXPECT_EQ(readFile(tmp() + kKey + QStringLiteral(".txt")), fixture("cheque_return.txt"));
    EXPECT_EQ(readFile(rpt() + kKey + QStringLiteral(".PRN")), fixture("cheque_return.PRN"));
}

TEST_F(SendReport, ChequeWhoseBankIsNotListedHasAnEmptyBankName) {
    // Code 77 has no PARAM row.
    header(kTaxpayer, QStringLiteral("123"), QStringLiteral("77"));

    EXPECT_EQ(run().exitCode, kWritten);
    const QByteArray text = readFile(tmp() + kKey + QStringLiteral(".txt"));
    // The bank line is printed with nothing after its colon.
    EXPECT_TRUE(text.contains("FORMA DE PAGO  : CHEQUE\r\nN\xdaMERO CHEQUE  : 123\r\nBANCO          : \r\n"))
        << text.toStdString();
}

TEST_F(SendReport, PaddedArgumentFindsRowsStoredWithTrailingBlanks) {
    // The argument pads the number to 15 characters; the module's rows hold it trimmed, while the
    // family's taxpayer row may carry blanks of its own.
    header(kTaxpayer, QString(), QString());
    // The CONT row's number gets a trailing blank, so the lookup must still match it.
    ret.database().execute(QStringLiteral("UPDATE CONT SET Doc_id_d = ? WHERE Doc_id_d = ?"),
                           {kTaxpayer + QStringLiteral(" "), kTaxpayer});
    ret.box(QStringLiteral("598"), QStringLiteral("75"));

    EXPECT_EQ(run().exitCode, kWritten);
    EXPECT_TRUE(readFile(tmp() + kKey + QStringLiteral(".txt")).contains("75\r\n"));
    // Fields are joined by spaces, so a stored trailing blank would make the last field empty.
    // Getting kTaxpayer shows the register holds the number without the blank.
    EXPECT_EQ(spoolRows().value(0).section(u' ', -1), kTaxpayer);
}

// A disk without room: the run ends as failed and says why, the copies of the previous run keep
// every byte, and nothing of the run is registered: the register and the copies go together.
TEST_F(SendReport, AFullDiskKeepsThePreviousCopiesAndRegistersNoCutReport) {
    // Two 256 KiB disks are placed at RPT and TMP. Where they cannot be made, the test is skipped
    // with the reason.
    testkit::SmallDisk rptDisk(256 * 1024, rpt());
    testkit::SmallDisk tmpDisk(256 * 1024, tmp());
    if (!rptDisk.available() || !tmpDisk.available())
        GTEST_SKIP() << (rptDisk.available() ? tmpDisk : rptDisk).whyNot().toStdString();
    cashReturn();
    // A first, successful run leaves the copies and one register row. Box 598 then changes, so any
    // later write of the copies would change their bytes.
    ASSERT_EQ(run().exitCode, kWritten);
    const QByteArray copyPrn = readFile(rpt() + kKey + QStringLiteral(".PRN"));
    const QByteArray copyTxt = readFile(tmp() + kKey + QStringLiteral(".txt"));
    ret.database().execute(QStringLiteral("UPDATE DET SET I_VALOR = '1999' WHERE Casilla = '598'"));

    const struct {
        const char* name;
        testkit::SmallDisk& disk;
        qint64 leaveFree;
        int rows; // registered reports after the run
    } cases[] = {
        {"no room for the numbered report", rptDisk, 0, 1},
        {"room for the numbered report, none for its copy", rptDisk, 4096, 1},
        {"no room for the plain text", tmpDisk, 0, 1},
    };
    for (const auto& c : cases) {
        // Each case fills one disk, leaving the given free bytes, runs the program, and frees the
        // space before checking.
        c.disk.fill(c.leaveFree);
        const RunResult result = run();
        c.disk.unfill();
        EXPECT_EQ(result.exitCode, kFailed) << c.name;
        EXPECT_TRUE(result.errorOutput.contains(QStringLiteral("no queda espacio en el disco")))
            << c.name << ": " << result.errorOutput.toStdString();
        EXPECT_EQ(readFile(rpt() + kKey + QStringLiteral(".PRN")), copyPrn) << c.name;
        EXPECT_EQ(readFile(tmp() + kKey + QStringLiteral(".txt")), copyTxt) << c.name;
        const QStringList rows = spoolRows();
        EXPECT_EQ(rows.size(), c.rows) << c.name;
        // Every eight-digit numbered report must be named in exactly one register row and be
        // whole, with all 31 commands. The spaces around the name make the match a whole field.
        QStringList numbered = files(rpt()).filter(QRegularExpression(QStringLiteral("^\\d{8}\\.PRN$")));
        EXPECT_EQ(numbered.size(), rows.size()) << c.name;
        for (const QString& name : numbered) {
            EXPECT_EQ(rows.filter(QLatin1Char(' ') + name + QLatin1Char(' ')).size(), 1) << c.name;
            EXPECT_EQ(printing::readCommands(readFile(rpt() + name)).size(), 31U) << c.name;
        }
    }
}

// "SystemDB" is only kept for the family's other programs: a settings file the disk has no room
// to rewrite stays as it was, the run says so and goes on.
// A copy that cannot be written after the row and the numbered report are: the run undoes them, and
// the register, the numbered reports and both copies stay as the previous run left them.
TEST_F(SendReport, ACopyThatCannotBeWrittenLeavesTheRegisterAndTheCopiesAsTheyWere) {
    cashReturn();
    ASSERT_EQ(run().exitCode, kWritten);
    const QStringList rows = spoolRows();
    const QStringList rptBefore = files(rpt());
    const QByteArray copyPrn = readFile(rpt() + kKey + QStringLiteral(".PRN"));
    const QByteArray copyTxt = readFile(tmp() + kKey + QStringLiteral(".txt"));
    ret.database().execute(QStringLiteral("UPDATE DET SET I_VALOR = '1999' WHERE Casilla = '598'"));

    for (const QString& copy :
         {tmp() + kKey + QStringLiteral(".txt"), rpt() + kKey + QStringLiteral(".PRN")}) {
        // A folder where the copy goes: it cannot take the copy's name.
        const QString kept = copy + QStringLiteral(".kept");
        // The real copy is moved aside and a folder takes its path, so writing the copy fails.
        // Both the folder and the name change are undone after the run.
        ASSERT_TRUE(QFile::rename(copy, kept));
        ASSERT_TRUE(QDir().mkdir(copy));
        const RunResult result = run();
        ASSERT_TRUE(QDir().rmdir(copy));
        ASSERT_TRUE(QFile::rename(kept, copy));

        EXPECT_EQ(result.exitCode, kFailed) << copy.toStdString();
        // The error output names the path that could not be written.
        EXPECT_TRUE(result.errorOutput.contains(copy)) << result.errorOutput.toStdString();
        EXPECT_EQ(spoolRows(), rows);
        EXPECT_EQ(files(rpt()), rptBefore);
        EXPECT_EQ(files(tmp()), QStringList{kKey + QStringLiteral(".txt")});
        EXPECT_EQ(readFile(rpt() + kKey + QStringLiteral(".PRN")), copyPrn);
        EXPECT_EQ(readFile(tmp() + kKey + QStringLiteral(".txt")), copyTxt);
    }
    // Nothing of the failed runs stands in the way of the next.
    EXPECT_EQ(run().exitCode, kWritten);
    // Two rows remain, the first run's and this one's, so the failed runs added none.
    EXPECT_EQ(spoolRows().size(), 2);
    EXPECT_TRUE(readFile(tmp() + kKey + QStringLiteral(".txt")).contains("1,999\r\n"));
}

// A run killed at any moment, and what runs killed before left in the folders: the next run
// leaves no half-written file, no work file and no numbered report without its row, and the
// copies are whole. ZEP_CRASH_ROUNDS sets how many moments are tried (5 by default).
TEST_F(SendReport, AfterARunKilledAtAnyMomentTheNextLeavesNothingBehind) {
    cashReturn();
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(run().exitCode, kWritten);
    // The length of a whole run sets the kill times. For example, a 600 ms run and 5 rounds give
    // kills at 100, 200, 300, 400 and 500 ms.
    const qint64 whole = timer.elapsed();
    // What runs killed before may have left: a half-written copy and a plain-text work file.
    writeFile(tmp() + QStringLiteral(".") + kKey + QStringLiteral(".txt.0badf00d.tmp"), "half a summ");
    writeFile(tmp() + QStringLiteral("48151623"), "a whole summary");

    // When ZEP_CRASH_ROUNDS is set, it overrides the 5 rounds.
    const int rounds =
        qEnvironmentVariableIsSet("ZEP_CRASH_ROUNDS") ? qEnvironmentVariableIntValue("ZEP_CRASH_ROUNDS") : 5;
    for (int i = 1; i <= rounds; ++i)
        ret.runKilled(QStringLiteral(SENDREPORT_PROGRAM), {kArgument},
                      static_cast<int>(whole * i / (rounds + 1)));
    ASSERT_EQ(run().exitCode, kWritten);

    EXPECT_EQ(files(tmp()), QStringList{kKey + QStringLiteral(".txt")});
    // The listing, with hidden entries and folders included, shows that the leftovers and any
    // temporary files were removed, not just hidden.
    EXPECT_EQ(QDir(tmp()).entryList(QDir::Hidden | QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{kKey + QStringLiteral(".txt")});
    EXPECT_EQ(QDir(rpt()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".tmp")),
              QStringList());
    const QStringList rows = spoolRows();
    const QStringList numbered = files(rpt()).filter(QRegularExpression(QStringLiteral("^\\d{8}\\.PRN$")));
    // Every numbered report left has its row, and each is the whole cash report, since the data
    // never changed.
    EXPECT_EQ(numbered.size(), rows.size());
    for (const QString& name : numbered)
        EXPECT_EQ(readFile(rpt() + name), fixture("cash_return.PRN")) << name.toStdString();
    EXPECT_EQ(readFile(rpt() + kKey + QStringLiteral(".PRN")), fixture("cash_return.PRN"));
}

TEST_F(SendReport, ASettingsFileThatCannotBeRewrittenIsToldAndKept) {
    // A 64 KiB disk holds a copy of the settings file. After the disk is filled, the program runs
    // with that folder, so rewriting the file fails.
    testkit::SmallDisk disk(64 * 1024);
    if (!disk.available())
        GTEST_SKIP() << disk.whyNot().toStdString();
    const QString ini = disk.folder() + QStringLiteral("QZ000.INI");
    ASSERT_TRUE(QFile::copy(ret.environment().iniPath, ini));
    const QByteArray before = readFile(ini);
    disk.fill();
    cashReturn();

    const RunResult result = ret.runProgram(QStringLiteral(SENDREPORT_PROGRAM), {kArgument}, disk.folder());

    // The run still ends as written. Its error output starts with the message about the key and
    // says the disk is full, and the settings file keeps its bytes.
    EXPECT_EQ(result.exitCode, kWritten);
    EXPECT_TRUE(
        result.errorOutput.startsWith(QStringLiteral("Mensaje: No se pudo guardar la clave \"SystemDB\"")))
        << result.errorOutput.toStdString();
    EXPECT_TRUE(result.errorOutput.contains(QStringLiteral("no queda espacio en el disco")))
        << result.errorOutput.toStdString();
    EXPECT_EQ(readFile(ini), before);
    EXPECT_EQ(readFile(rpt() + kKey + QStringLiteral(".PRN")), fixture("cash_return.PRN"));
}

// The folders of the reports and of the work files may lead to the database's own folder, where a
// hidden name of the database looks like what a writer of the database's file left: the run neither
// opens nor removes anything of the database, and writes its reports.
TEST_F(SendReport, AHiddenNameOfTheDatabaseBesideItsReportsIsNoLeftover) {
    cashReturn();
    const QString database = ret.environment().databasePath;
    // A hard link to the database under a hidden name with a temporary suffix, in the environment
    // folder.
    const QString hidden = ret.environment().folder + QStringLiteral(".zep.sqlite.0000abcd.tmp");
    for (const QString& linked : {rpt(), tmp()}) {
        ASSERT_TRUE(QDir(linked).removeRecursively());
        // RPT and TMP are each replaced by a symbolic link to ".", which resolves to the folder
        // holding the link, the database's folder. chopped(1) removes the trailing slash so the
        // link takes the folder's name.
        ASSERT_EQ(::symlink(".", QFile::encodeName(linked.chopped(1)).constData()), 0);
    }
    // The hard link shares the database's contents under another name.
    ASSERT_EQ(::link(QFile::encodeName(database).constData(), QFile::encodeName(hidden).constData()), 0);

    const RunResult result = run();

    EXPECT_EQ(result.exitCode, kWritten);
    EXPECT_EQ(result.errorOutput, QString());
    EXPECT_TRUE(QFileInfo::exists(database));
    EXPECT_TRUE(QFileInfo::exists(hidden));
    EXPECT_EQ(readFile(rpt() + QStringLiteral("00000001.PRN")), fixture("cash_return.PRN"));
    EXPECT_EQ(spoolRows().size(), 1);
    // The integrity check confirms the database was left whole.
    EXPECT_EQ(ret.database().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
}

TEST_F(SendReport, SecondRunReplacesTheCopiesAndAddsANumberedReport) {
    cashReturn();
    ASSERT_EQ(run().exitCode, kWritten);
    // Box 598 becomes 1999, so the second run's report differs from the first.
    ret.database().execute(QStringLiteral("UPDATE DET SET I_VALOR = '1999' WHERE Casilla = '598'"));

    EXPECT_EQ(run().exitCode, kWritten);

    EXPECT_EQ(files(rpt()), (QStringList{QStringLiteral("00000001.PRN"), QStringLiteral("00000002.PRN"),
                                         kKey + QStringLiteral(".PRN")}));
    EXPECT_EQ(readFile(rpt() + QStringLiteral("00000001.PRN")), fixture("cash_return.PRN"));
    // The copy under the key is replaced by the newest report, while the first numbered report
    // stays unchanged.
    EXPECT_EQ(readFile(rpt() + kKey + QStringLiteral(".PRN")),
              readFile(rpt() + QStringLiteral("00000002.PRN")));
    EXPECT_TRUE(readFile(tmp() + kKey + QStringLiteral(".txt")).contains("1,999\r\n"));
    EXPECT_EQ(files(tmp()), QStringList{kKey + QStringLiteral(".txt")});
    EXPECT_EQ(spoolRows().size(), 2);
    EXPECT_TRUE(spoolRows().value(1).startsWith(QStringLiteral("RP0021 000002 00000002.PRN")));
}

TEST_F(SendReport, ReturnOrTaxpayerNotFoundWritesNothing) {
    struct Case {
        const char* name;
        QString argument;
        bool withHeader;
    };
    // The argument's first 17 characters hold the document type and number padded with blanks. The
    // key that follows is form 7724, the period, a three-digit week and the order number, so
    // period 2010 or week 001 names a return that is not stored.
    const Case cases[] = {
        {"taxpayer without a CONT row", QStringLiteral("0620100066603    7724200900012345678"), true},
        {"return without its header row", kArgument, false},
        {"other period", QStringLiteral("0610408725131    7724201000012345678"), true},
        {"other week", QStringLiteral("0610408725131    7724200900112345678"), true},
    };
    for (const Case& c : cases) {
        // Each case uses its own saved return, so one case's rows cannot satisfy another.
        SavedReturn r;
        if (c.withHeader)
            sendreport::header(r, kTaxpayer, QString(), QString());
        boxes(r, {{"161", "100"}});

        const RunResult result = runIn(r, {c.argument});

        EXPECT_EQ(result.exitCode, kNoData) << c.name;
        EXPECT_EQ(result.errorOutput, kNoDataMessage) << c.name;
        expectNothingLeft(r, c.name);
    }
}

TEST_F(SendReport, ArgumentThatCannotNameTheReturnEndsWithTheTechnicalError) {
    struct Case {
        const char* name;
        QStringList pieces;
        const char* says;
    };
    // Each case must fail with exit code 2 and its message. Control characters are named in the
    // message by their code point.
    const Case cases[] = {
        {"no argument", {}, "Mensaje: Error tecnico:  5\n"},
        {"empty argument", {QString()}, "el argumento no es válido: está vacío o en blanco\n"},
        {"argument that ends before the copies' key",
         {QStringLiteral("x")},
         "el argumento no es válido: sus caracteres 18 a 36, que nombran los archivos de la declaración, "
         "faltan o están en blanco\n"},
        {"DEL in the order number",
         {QStringLiteral("0610408725131    772420090001234\u007f678")},
         "(U+007F)"},
        {"C1 next line in the order number",
         {QStringLiteral("0610408725131    772420090001234\u0085678")},
         "(U+0085)"},
        {"line separator in the order number",
         {QStringLiteral("0610408725131    772420090001234\u2028678")},
         "(U+2028)"},
        {"right-to-left override in the order number",
         {QStringLiteral("0610408725131    772420090001234\u202e876")},
         "(U+202E)"},
        {"right-to-left override in the taxpayer number",
         {QStringLiteral("06\u202e10408725131   7724200900012345678")},
         "(U+202E)"},
        {"all-blank order number", {QStringLiteral("0610408725131    77242009000        ")}, "en blanco"},
        {"key with a slash",
         {QStringLiteral("0610408725131    7724/../../x")},
         "Mensaje: Error tecnico:  5\n"},
        {"key with two dots", {QStringLiteral("0610408725131    7724200900..345678")}, "Error tecnico:  5\n"},
        {"key with a colon", {QStringLiteral("0610408725131    77242009000C:\\x")}, "Error tecnico:  5\n"},
        {"key with CR LF", {QStringLiteral("0610408725131    7724200900012\r\n5678")}, "Error tecnico:  5\n"},
        {"key with LF", {QStringLiteral("0610408725131    77242009000123456\n")}, "Error tecnico:  5\n"},
        {"pieces whose positions are lost",
         {QStringLiteral("06"), QStringLiteral("10408725131"), QStringLiteral("7724200900012345678")},
         "partido en 3 partes"},
    };
    cashReturn();
    for (const Case& c : cases) {
        const RunResult result = runPieces(c.pieces);

        EXPECT_EQ(result.exitCode, kFailed) << c.name;
        EXPECT_TRUE(result.errorOutput.contains(QString::fromUtf8(c.says)))
            << result.errorOutput.toStdString();
        // Only a run without any argument adds how the program is called, under its message.
        const qsizetype usage = result.errorOutput.indexOf(QStringLiteral("\nuso: 7724REP \"ARGUMENTO\"\n"));
        // The usage line appears only when no pieces are passed.
        EXPECT_EQ(usage >= 0, c.pieces.isEmpty()) << result.errorOutput.toStdString();
        // The text up to the usage line, keeping the newline that starts it, must end with the
        // closing request. With no usage line, the whole output must. For example, "...por
        // favor.\nuso: ..." is cut to "...por favor.\n".
        EXPECT_TRUE(result.errorOutput.left(usage < 0 ? result.errorOutput.size() : usage + 1)
                        .endsWith(QStringLiteral("\nIntente nuevamente por favor.\n")))
            << result.errorOutput.toStdString();
        expectNothingLeft(ret, c.name);
    }
}

TEST_F(SendReport, UnquotedOrShortArgumentStillNamesTheReturn) {
    cashReturn();

    // Two pieces, the taxpayer and the key, still name the return, because the blanks between them
    // do not matter.
    EXPECT_EQ(runPieces({QStringLiteral("0610408725131"), QStringLiteral("7724200900012345678")}).exitCode,
              kWritten);
    EXPECT_EQ(readFile(rpt() + kKey + QStringLiteral(".PRN")), fixture("cash_return.PRN"));

    // Without the NC number the key is the form, the period and the week.
    EXPECT_EQ(run(kArgument.left(28)).exitCode, kWritten);
    // left(28) keeps the 17 characters before the key and the key's first 11, so the files are
    // named 77242009000.
    const QByteArray text = readFile(tmp() + QStringLiteral("77242009000.txt"));
    // Without an order number, the summary ends with an NC line that has no number, followed by
    // the generation date.
    EXPECT_TRUE(text.endsWith(" \r\nNC   Fec.Generaci\xf3n: 01/02/2010\r\n")) << text.toStdString();
    EXPECT_TRUE(QFile::exists(rpt() + QStringLiteral("77242009000.PRN")));
}

TEST_F(SendReport, TechnicalErrorEndsTheRunBeforeAnyReport) {
    struct Case {
        const char* name;
        std::function<void(SavedReturn&)> spoil;
        const char* says;
    };
    // execute turns an SQL statement into a spoiler that runs it on the case's own return.
    const auto execute = [](const char* sql) {
        return [sql](SavedReturn& r) { r.database().execute(QString::fromLatin1(sql)); };
    };
    // Each spoiler breaks one thing the report needs. The run must stop with the given technical
    // message before writing any file or row.
    const Case cases[] = {
        {"box 701", [](SavedReturn& r) { r.box(QStringLiteral("701"), QStringLiteral("5")); },
         "Mensaje: Error tecnico:  9\nSubíndice fuera del intervalo: la casilla \"701\""},
        {"box 000", [](SavedReturn& r) { r.box(QStringLiteral("000"), QStringLiteral("5")); },
         "Mensaje: Error tecnico:  9\n"},
        {"box without a value", execute("UPDATE DET SET I_VALOR = NULL WHERE Casilla = '142'"),
         "Mensaje: Error tecnico:  94\nUso no válido de Null: el valor de la casilla 142"},
        {"taxpayer without a name", execute("UPDATE CONT SET NOMBRE = NULL"),
         "Mensaje: Error tecnico:  94\n"},
        {"no box table", execute("DROP TABLE DET"), "Mensaje: Error tecnico:  3078\n"},
    };
    for (const Case& c : cases) {
        SavedReturn r;
        // Each case builds a fresh cash return with the free function, since the fixture's own
        // return is not used here.
        sendreport::cashReturn(r);
        c.spoil(r);

        const RunResult result = runIn(r, {kArgument});

        EXPECT_EQ(result.exitCode, kFailed) << c.name;
        EXPECT_TRUE(result.errorOutput.startsWith(QString::fromUtf8(c.says)))
            << result.errorOutput.toStdString();
        EXPECT_TRUE(result.errorOutput.endsWith(QStringLiteral("\nIntente nuevamente por favor.\n")));
        expectNothingLeft(r, c.name);
    }
}

TEST_F(SendReport, MissingReportFolderRegistersNothing) {
    cashReturn();
    // Without RPT, the run fails with a path message and registers nothing.
    ASSERT_TRUE(QDir(rpt()).removeRecursively());

    const RunResult result = run();

    EXPECT_EQ(result.exitCode, kFailed);
    EXPECT_TRUE(
        result.errorOutput.startsWith(QStringLiteral("Mensaje: Error tecnico:  76\nNo se encontró la ruta")))
        << result.errorOutput.toStdString();
    EXPECT_EQ(spoolRows(), QStringList());
}

TEST_F(SendReport, SettingsWithoutDatabaseEndWithTheConnectionMessage) {
    struct Case {
        const char* key;
        const char* value;
        const char* says;
    };
    const Case cases[] = {{"DBPath", "", "\"DBPath\""}, {"DBName", "no-existe.sqlite", "no-existe.sqlite"}};
    for (const Case& c : cases) {
        // One key of the Options section is spoiled per case: an empty DBPath, or a DBName for a
        // file that does not exist.
        ASSERT_TRUE(profile::WritePrivateProfileString(QStringLiteral("Options"), QString::fromLatin1(c.key),
                                                       QString::fromLatin1(c.value),
                                                       ret.environment().iniPath));
        const RunResult result = run();
        EXPECT_EQ(result.exitCode, kFailed) << c.key;
        EXPECT_TRUE(result.errorOutput.startsWith(QStringLiteral("Mensaje: \n")))
            << result.errorOutput.toStdString();
        EXPECT_TRUE(result.errorOutput.contains(QString::fromLatin1(c.says)))
            << result.errorOutput.toStdString();
        EXPECT_TRUE(result.errorOutput.endsWith(QStringLiteral("\nIntente nuevamente por favor.\n")));
        // Both keys are restored, to the environment folder and to zep.sqlite, so each case
        // changes only its own key.
        ASSERT_TRUE(profile::WritePrivateProfileString(QStringLiteral("Options"), QStringLiteral("DBPath"),
                                                       ret.environment().folder, ret.environment().iniPath));
        ASSERT_TRUE(profile::WritePrivateProfileString(QStringLiteral("Options"), QStringLiteral("DBName"),
                                                       QStringLiteral("zep.sqlite"),
                                                       ret.environment().iniPath));
    }
}

TEST_F(SendReport, RunsAtOnceEachKeepTheirOwnSummary) {
    // Two taxpayers' returns with their own NC numbers, each sent twice, all at the same time.
    const QString other = QStringLiteral("10073540289");
    cashReturn();
    header(other, QString(), QString());
    // Besides the first taxpayer's cash return, the second taxpayer's return gets one box, 598
    // with 4321.
    ret.insert(QStringLiteral("DET"), {{QStringLiteral("tip_doc_d"), 6},
                                       {QStringLiteral("DOC_ID_D"), other},
                                       {QStringLiteral("PERIODO"), QStringLiteral("2009")},
                                       {QStringLiteral("FORMULARIO"), QStringLiteral("7724")},
                                       {QStringLiteral("SEMANA"), 0},
                                       {QStringLiteral("Casilla"), QStringLiteral("598")},
                                       {QStringLiteral("I_VALOR"), QStringLiteral("4321")}});
    const QString first = QStringLiteral("0610408725131    7724200900011111111");
    const QString second = QStringLiteral("0610073540289    7724200900022222222");

    // The processes get WINDIR set to the environment folder and a fixed time, as the register
    // rows of the other tests expect.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WINDIR"), ret.environment().folder);
    environment.insert(QStringLiteral("ZEP_FIXED_NOW"), QStringLiteral("2010-02-01T09:08:07"));
    std::vector<std::unique_ptr<QProcess>> runs;
    // Each argument runs twice, and all four start before any is awaited, so runs for the same key
    // overlap.
    for (const QString& argument : {first, second, first, second}) {
        runs.push_back(std::make_unique<QProcess>());
        runs.back()->setProcessEnvironment(environment);
        runs.back()->start(QStringLiteral(SENDREPORT_PROGRAM), {argument});
    }
    for (const auto& p : runs) {
        // Each run has 60 seconds to finish. A wrong exit code shows that run's error output.
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), kWritten) << p->readAllStandardError().toStdString();
    }

    // The first return's summary but for its NC number.
    EXPECT_EQ(readFile(tmp() + QStringLiteral("7724200900011111111.txt")),
              fixture("cash_return.txt").replace("12345678", "11111111"));
    EXPECT_EQ(readFile(rpt() + QStringLiteral("7724200900011111111.PRN")),
              fixture("cash_return.PRN").replace("12345678", "11111111"));
    const QByteArray otherText = readFile(tmp() + QStringLiteral("7724200900022222222.txt"));
    EXPECT_TRUE(otherText.contains("GARC\xcd"
                                   "A PE\xd1"
                                   "A, JUAN"))
        << otherText.toStdString();
    EXPECT_TRUE(otherText.contains("4,321\r\n")) << otherText.toStdString();
    EXPECT_TRUE(readFile(rpt() + QStringLiteral("7724200900022222222.PRN")).contains("4,321|False|8|0|"));
    // There are two summaries, one per key, and four register rows, one per run. RPT holds the
    // four numbered reports plus one copy per key.
    EXPECT_EQ(files(tmp()).size(), 2);
    EXPECT_EQ(spoolRows().size(), 4);
    EXPECT_EQ(files(rpt()).size(), 4 + 2);
}

// Accounts of one group take turns on the installation they share, set up as the README says: each
// run replaces the copies the run before left, even ones only their owner may write, and registers a
// report of its own.
TEST_F(SendReport, AccountsOfOneGroupRunItInTurn) {
    // Skipped when the test accounts are not available.
    if (const QString why = testkit::whyNoAccounts(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    cashReturn();
    const QString folder = ret.environment().folder;
    // The parent of the environment folder gets mode 0755 so that the other accounts can reach the
    // shared folders.
    ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(QDir(folder).absolutePath()).path()).constData(), 0755), 0);
    for (const QString& shared : {folder, rpt(), tmp()})
        ASSERT_TRUE(testkit::shareWithGroup(shared)) << shared.toStdString();
    // The database and its WAL and shared-memory files, where present, are made group-writable so
    // that each account can open them.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const QString file = ret.environment().databasePath + QString::fromLatin1(suffix);
        ASSERT_TRUE(!QFile::exists(file) || testkit::shareWithGroup(file, 0664)) << file.toStdString();
    }
    const QString copies[] = {rpt() + kKey + QStringLiteral(".PRN"), tmp() + kKey + QStringLiteral(".txt")};

    // Account A runs, then B, then A again, so each run must replace copies another account owns.
    for (const testkit::Account& account : {testkit::kAccountA, testkit::kAccountB, testkit::kAccountA}) {
        const RunResult result =
            ret.runProgram(QStringLiteral(SENDREPORT_PROGRAM), {kArgument}, {}, [&account] {
                // The child becomes the account before the program starts. If it cannot, it exits
                // with 127, which fails the exit-code check.
                if (!testkit::becomeAccount(account))
                    ::_exit(127);
            });
        ASSERT_EQ(result.exitCode, kWritten) << account.uid << ": " << result.errorOutput.toStdString();
        EXPECT_EQ(result.errorOutput.toStdString(), "");
        for (const QString& copy : copies) {
            // Each replaced copy belongs to the account that ran and to the shared group.
            EXPECT_EQ(testkit::ownershipOf(copy).owner, account.uid) << copy.toStdString();
            EXPECT_EQ(testkit::ownershipOf(copy).group, testkit::kSharedGroup) << copy.toStdString();
            // As the umask left them before copies took the folder's group bits.
            ASSERT_EQ(::chmod(QFile::encodeName(copy).constData(), 0644), 0);
        }
    }
    EXPECT_EQ(readFile(copies[0]), fixture("cash_return.PRN"));
    EXPECT_EQ(readFile(copies[1]), fixture("cash_return.txt"));
    // Three runs give three register rows and three numbered reports beside the single copy.
    EXPECT_EQ(spoolRows().size(), 3);
    EXPECT_EQ(files(rpt()).size(), 3 + 1);
}

} // namespace
} // namespace sendreport
