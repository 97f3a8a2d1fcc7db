/*
 * Tests for Transferencia, which checks the extracted parts of a custom import archive, loads the
 * parts the chosen income option needs into working tables, and records each part's amount and
 * box. The Transfer fixture writes parts into a zip, optionally leaving one out, and extracts it
 * the way the import does, into memory or into files. It then runs the transfer against a test
 * database and records each progress value. The tests cover the Done, MissingParts, Damaged and
 * LoadFailed results, show that a failed load leaves the tables and totals as they were, and check
 * the user texts built from outcomes and the totals applied to the return's boxes.
 */
#include "import/apply_totals.h"
#include "import/transfer.h"
#include "platform/zip/zip_write.h"
#include "tests/import/import_fixture.h"
#include "tests/support/accounts.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using custom_import::TransferResult;
using importtest::kAgente;
using importtest::kDeclarante;
using importtest::PartLines;

const QString kKey = QStringLiteral("K");

// Every line has the bar count barsPerLine gives for its part. Parts 2, 7 and 9, which no option
// loads, get no lines.
PartLines goodParts() {
    const QString agent = QStringLiteral("6|%1|AGENTE|200903|100|").arg(kAgente);
    return {{1, {"200903|7742|1|20090415|50||0|"}},
            {3, {QStringLiteral("6|%1|PAGADOR|200904|02|E001|1|20090410|500|").arg(kAgente)}},
            {4, {agent}},
            {5, {agent}},
            {6, {QStringLiteral("6|%1|BANCO||80|").arg(kAgente)}},
            {8, {"200903|7742|15|20090415|||0|20||"}},
            {10, {agent}},
            {11, {agent}},
            {12, {"200903|7744|2|20090415|12||"}},
            {13, {"100|"}},
            {14, {"40|"}}};
}

class Transfer : public ::testing::Test {
protected:
    // The parts as the import has them: written into an archive without part `skip`, then
    // extracted, in memory or, with `inFiles`, each into a file.
    void write(const PartLines& parts, int skip = 0, bool inFiles = false) {
        std::vector<archive::Entry> entries = importtest::archiveEntries(kKey, parts);
        // With the default skip of 0 no part from 1 to 14 is named, so every part is kept.
        std::erase_if(entries, [&](const archive::Entry& e) {
            return e.name == custom_import::partFileName(kKey, skip);
        });
        const QString path = env_.folder() + QStringLiteral("K.zip");
        archive::writeArchive(path, entries);
        archive::Limits limits;
        // A memory limit of 0 sends every entry to a file, so the transfer reads parts through the
        // file path.
        if (inFiles)
            limits.maxInMemoryBytes = 0;
        parts_ = archive::extractEntries(path, custom_import::partFileNames(kKey), env_.folder(), limits);
    }
    // tipoRenta goes through IncomeChoice::fromOption, so 1, 2 and 3 pick the part sets checked in
    // parts_test.cpp.
    custom_import::TransferOutcome run(int tipoRenta = 3) {
        const custom_import::LoadContext context{
            env_.database(),
            {kDeclarante, QStringLiteral("2009"), QDate(2010, 3, 15), &util_},
            custom_import::IncomeChoice::fromOption(tipoRenta)};
        return custom_import::Transferencia(context, parts_, kKey, totales_,
                                            [this](int v) { progress_.push_back(v); });
    }
    long long rows() { return env_.rows(); }

    importtest::ImportDatabase env_;
    validation::cValidacion util_;
    // totales_ keeps its values across calls to run, so a test can set amounts before a run and
    // read them afterwards.
    custom_import::TotalesParte totales_;
    std::vector<int> progress_;
    archive::ExtractedEntries parts_;
};

// Small parts are read from memory, large ones from files: both load the same.
TEST_F(Transfer, LoadsThePartsOfTheIncomeTypeAndMarksTheReturn) {
    for (const bool inFiles : {false, true}) {
        SCOPED_TRACE(inFiles ? "in files" : "in memory");
        // Clearing the tables, totals and progress gives the file pass the same starting state as
        // the memory pass.
        for (const char* table : importtest::kWorkingTables)
            env_.database().execute(QStringLiteral("DELETE FROM [%1]").arg(QString::fromLatin1(table)));
        totales_ = {};
        progress_.clear();
        write(goodParts(), 0, inFiles);
        const auto outcome = run(3);
        ASSERT_EQ(outcome.result, TransferResult::Done);
        EXPECT_EQ(env_.count("TMP_F7716IMPORTA"), 1);
        EXPECT_EQ(
            env_.value("SELECT [doc_id_d] || [periodo] || [formulario] FROM [TMP_F7716IMPORTA]").toString(),
            kDeclarante + "20097724");
        EXPECT_EQ(env_.count("TMP_F7716PAGOS"), 2);
        EXPECT_EQ(env_.count("TMP_F7716DETRTA"), 4);
        // "500" is the single voucher in part 3. Part 2 is empty and option 3 does not load it, so
        // its amount stays empty.
        EXPECT_EQ(totales_.monto(3), "500");
        EXPECT_EQ(totales_.monto(14), "40");
        EXPECT_EQ(totales_.monto(2), "");
        EXPECT_EQ(outcome.counts[4].stored, 1);
        // Progress rises by 2 for each of the 14 parts, including those option 3 does not load,
        // and ends at 28.
        EXPECT_EQ(progress_, (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28}));
    }
}

TEST_F(Transfer, CapitalIncomeLoadsParts1_13And14Only) {
    write(goodParts());
    ASSERT_EQ(run(1).result, TransferResult::Done);
    // Option 1 loads only parts 1, 13 and 14, so just one payment row is stored and no income
    // detail.
    EXPECT_EQ(env_.count("TMP_F7716PAGOS"), 1);
    EXPECT_EQ(env_.count("TMP_F7716DETRTA"), 0);
    EXPECT_EQ(totales_.monto(13), "100");
}

// Parts of no bytes have nothing to check or load; the import still marks the return, reports its
// progress and names every part's box.
TEST_F(Transfer, EmptyPartsAreNeitherReadNorLoaded) {
    for (const auto& [name, parts] :
         {std::pair{"every part empty", PartLines{}}, std::pair{"only part 13", PartLines{{13, {"100|"}}}}}) {
        SCOPED_TRACE(name);
        write(parts);
        const auto outcome = run(3);
        ASSERT_EQ(outcome.result, TransferResult::Done);
        EXPECT_EQ(env_.count("TMP_F7716IMPORTA"), 1);
        EXPECT_EQ(env_.count("TMP_F7716DETRTA"), 0);
        EXPECT_EQ(outcome.counts[4].stored + outcome.counts[4].refused, 0);
        EXPECT_EQ(progress_.size(), 14u);
        // run appends to progress_, which both cases share, so it is emptied after each case.
        progress_.clear();
        for (int n = 1; n <= custom_import::kPartCount; ++n)
            EXPECT_EQ(totales_.casilla(n),
                      custom_import::partBox(n, custom_import::IncomeChoice::fromOption(3)))
                << n;
    }
    // After the loop this holds the amount from the second case, whose only line is in part 13.
    EXPECT_EQ(totales_.monto(13), "100");
}

TEST_F(Transfer, ASecondImportKeepsOneMarker) {
    write(goodParts());
    ASSERT_EQ(run().result, TransferResult::Done);
    // The second run of the same extracted parts must not add a second marker row.
    ASSERT_EQ(run().result, TransferResult::Done);
    EXPECT_EQ(env_.count("TMP_F7716IMPORTA"), 1);
    EXPECT_EQ(totales_.monto(4), ""); // every line was stored already
}

TEST_F(Transfer, AMissingPartLoadsNothing) {
    // Part 9 is loaded by no option, and part 4 is loaded by option 3. Leaving out either one
    // still gives MissingParts, and no table gets a row.
    for (const int missing : {9, 4}) {
        SCOPED_TRACE(missing);
        write(goodParts(), missing);
        EXPECT_EQ(run().result, TransferResult::MissingParts);
        EXPECT_EQ(rows(), 0);
    }
}

TEST_F(Transfer, ADamagedPartLoadsNothingEvenOneNeverLoaded) {
    for (int part : {2, 7, 9, 4}) {
        SCOPED_TRACE(part);
        PartLines parts = goodParts();
        // For parts 4 and 9 and the rest, the two-bar line comes after any good lines, so the
        // check has to go past them. For parts 2 and 7 it is the only line. In every case the
        // whole load is refused.
        parts[part].push_back("too|few|");
        write(parts);
        EXPECT_EQ(run().result, TransferResult::Damaged);
        EXPECT_EQ(rows(), 0);
    }
}

TEST_F(Transfer, AFailedPartLeavesTheWorkingTablesAndTotalsAsBefore) {
    // A hand-entered row with amount 1000 and a preset part-4 amount of 7 show that a failed load
    // restores both.
    env_.database().execute(
        "INSERT INTO [TMP_F7718RETCAB] ([casilla], [tip_doc_ret], [num_doc_ret], [fec_donacion], "
        "[des_razon], "
        "[mto_total], [ind_importa]) VALUES ('108', 6, ?, '1899-01-01', 'A MANO', '1000', '0')",
        {kAgente});
    totales_.amount[4] = QStringLiteral("7");
    // The table of archive part 8 is gone: its first line fails, after parts 1 to 6 were loaded.
    env_.database().execute("DROP TABLE [TMP_F7716PAGCTA]");
    write(goodParts());
    const auto outcome = run();
    // The load stopped at part 8, yet the rows parts 1 to 6 had written are gone too, so all parts
    // are undone together.
    EXPECT_EQ(outcome.result, TransferResult::LoadFailed);
    EXPECT_EQ(outcome.failedPart, 8);
    EXPECT_FALSE(outcome.failure.isEmpty());
    EXPECT_EQ(env_.count("TMP_F7716PAGOS"), 0);
    EXPECT_EQ(env_.count("TMP_F7716DETRTA"), 0);
    EXPECT_EQ(env_.count("TMP_F7716IMPORTA"), 0);
    EXPECT_EQ(env_.value("SELECT [mto_total] FROM [TMP_F7718RETCAB]").toString(), "1000");
    EXPECT_EQ(env_.count("TMP_F7718RETCAB"), 1);
    EXPECT_EQ(totales_.monto(4), "7");
}

TEST_F(Transfer, AFieldTooLongForItsColumnIsToldWithThePartAndTheSystemsText) {
    // Box 108 takes a type 0 number of any length; its column holds fifteen characters.
    write({{4, {QStringLiteral("0|1234567890123456|AGENTE|200903|100|")}}});
    // Only part 4 is written. Its 16-digit number is one character over the column's fifteen, so
    // the insert fails with the database's FieldTooSmall code.
    const auto outcome = run();
    ASSERT_EQ(outcome.result, TransferResult::LoadFailed);
    EXPECT_EQ(outcome.failedPart, 4);
    EXPECT_EQ(outcome.errorNumber, db::errc::FieldTooSmall);
    // The text names the part, says nothing was imported, and carries the database's standard text
    // for the error code, but not the word CHECK.
    const QString text = custom_import::textoCargaFallida(outcome);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Ha ocurrido un error al cargar la parte 4 del archivo "
                                               "personalizado. No se ha importado ninguna información.")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(db::standardText(db::errc::FieldTooSmall))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("CHECK"))) << text.toStdString();
    EXPECT_EQ(rows(), 0);
}

TEST_F(Transfer, APartThatCannotBeReadIsToldByItsNumber) {
    // A LoadFailed outcome with only a failure text and no error number gives a short message that
    // names part 3 and asks for a retry. The failure text itself is not shown.
    custom_import::TransferOutcome outcome;
    outcome.result = TransferResult::LoadFailed;
    outcome.failedPart = 3;
    outcome.failure = QStringLiteral("cannot read K.003");
    EXPECT_EQ(
        custom_import::textoCargaFallida(outcome),
        QStringLiteral("No se pudo leer la parte 3 del archivo personalizado. No se ha importado ninguna "
                       "información. Reintente la operación."));
}

// Box 107 of the return is the voucher less its credit note, whatever thousands separators the
// credit note's amount is written with.
TEST_F(Transfer, Box107IsTheVoucherLessTheCreditNote) {
    const QString payer = QStringLiteral("6|") + kAgente + QStringLiteral("|PAGADOR|200904|");
    // The part-3 lines hold a type 02 voucher of 2000 and a type 07 credit note of 1,500. The
    // comma is read as a thousands separator, so 2000 - 1500 = 500, which aplicaTotales writes to
    // box 107 and to the retention header as 500.00.
    write({{3, {payer + "02|E001|1|20090410|2000|", payer + "07|E001|2|20090411|1,500|"}}});
    ASSERT_EQ(run().result, TransferResult::Done);
    EXPECT_EQ(totales_.monto(3), "500");
    auto engine = importtest::engineFor(env_.database());
    custom_import::aplicaTotales(*engine, env_.database(), totales_);
    EXPECT_EQ(engine->boxes().text(107), "500");
    EXPECT_EQ(env_.value("SELECT [mto_total] FROM [TMP_F7718RETCAB]").toString(), "500.00");
}

// An archive this account may not read keeps the message's words and adds the cause, as a full
// disk does.
TEST(TextoDescompresionFallida, AnArchiveThisAccountMayNotReadSaysSo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("1772437721057964.zip"));
    archive::writeArchive(path, importtest::archiveEntries(kKey, goodParts()));
    // Mode 0200 lets the owner write but not read the file. The extraction runs under a non-root
    // account, because root ignores file permissions, and the test is skipped when no such account
    // exists.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0200), 0);
    // The lambda returns an empty text when extraction does not throw, so an unexpected success
    // fails the equality below.
    const auto told = [&path] {
        try {
            archive::extractEntries(path, {custom_import::partFileName(kKey, 1)});
        } catch (const archive::ExtractError& error) {
            return custom_import::textoDescompresionFallida(path, error);
        }
        return QString();
    };
    const std::optional<QString> text = testkit::runAsAnyoneButRoot(dir.path(), told);
    if (!text)
        GTEST_SKIP() << testkit::whyNoAccounts().toStdString();
    // The expected text is the general message, a newline, then the path and the cause, ending
    // with "no tiene permiso".
    EXPECT_EQ(
        text->toStdString(),
        QStringLiteral("¡Ha ocurrido un error al descomprimir. Reintente la operación!.\nEl archivo \"%1\" "
                       "no se puede descomprimir: no se pudo abrir el archivo: no tiene permiso.")
            .arg(path)
            .toStdString());
}

} // namespace
