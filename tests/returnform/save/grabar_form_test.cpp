#include "app/control_value.h"
#include "returnform/box_catalogue.h"
#include "returnform/save/box_rows.h"
#include "returnform/save/save_services.h"
#include "tests/returnform/save/save_fixture.h"
#include "tests/support/statement_log.h"

#include <gtest/gtest.h>

namespace save_test {
namespace {

using returnform::Control;
using returnform::OptionGroup;
using returnform::save::ValorGrabado;

// Each case pairs a box number and typed text with the stored string, or nullptr when no row may
// be written. For example, "(2,300)" in box 100 becomes "-2300": the parentheses give the sign and
// the comma is dropped. Blank text and mask-only text give no row. Box 204 drops the leading zero
// of "06", while boxes 208, 28, 401 and 871 keep theirs.
TEST(ValorGrabado, EncodesAsTheFamilyReadsIt) {
    struct Case {
        int box;
        const char* value;
        const char* stored; // nullptr: no row
    };
    const Case cases[] = {
        {100, "(2,300)", "-2300"},
        {100, "1,500", "1500"},
        {100, "0", "0"},
        {100, "   ", nullptr},
        {208, "________", nullptr},
        {234, "__/__/____", nullptr},
        {208, "00456789", "00456789"},
        {204, "06", "6"},
        {28, "0123456", "0123456"},  // the telephone keeps its leading zeros
        {580, "12345", "12345"},     // an e-mail piece that looks like a number stays as typed
        {581, "abc.pe ", "abc.pe "}, // and keeps its blanks
        {401, "00012345678", "00012345678"},
        {827, "  ABC", "  ABC"},
        {871, "01", "01"},
        {100, "ABC", "ABC"},
    };
    for (const Case& c : cases) {
        const auto stored = ValorGrabado(c.box, QString::fromUtf8(c.value));
        if (!c.stored) {
            EXPECT_FALSE(stored.has_value()) << c.box << " " << c.value;
        } else {
            // value_or turns a missing value into printable text, so a wrong "no row" fails with a
            // readable message instead of throwing.
            EXPECT_EQ(stored.value_or(QStringLiteral("<none>")), QString::fromUtf8(c.stored))
                << c.box << " " << c.value;
        }
    }
}

// The copies the save derives from the table layouts: the fifteen tables, each with its control
// value's count and its data columns, the clean-up after the first four.
TEST(Copias, AreTheFifteenDetailTablesWithTheirColumns) {
    // tabla is the definitive table and temporal its TMP_ source; indice is checked against the
    // copy's iIndice (its control value's count) and final against iCampoFinal. Every copy starts
    // its data columns at 0.
    struct Esperada {
        const char* tabla;
        const char* temporal;
        int indice;
        int final;
    };
    const Esperada esperadas[] = {
        {"F7712DIVIDEND", "TMP_F7712DIVID", 6, 4}, {"F7712EXTRANJ", "TMP_F7712EXTRA", 8, 4},
        {"F7714ITF", "TMP_F7714ITF", 5, 2},        {"F7714RET", "TMP_F7714RET", 7, 4},
        {"F7716DETRTA", "TMP_F7716DETRTA", 8, 5},  {"F7716FEXT", "TMP_F7716FEXT", 6, 2},
        {"F7716NORMAS", "TMP_F7716NORMAS", 9, 5},  {"F7716PAGOS", "TMP_F7716PAGOS", 8, 9},
        {"F7718RETCAB", "TMP_F7718RETCAB", 8, 9},  {"F7716RETDET", "TMP_F7716RETDET", 10, 9},
        {"F7716PAGCTA", "TMP_F7716PAGCTA", 8, 12}, {"F7716CONDOMI", "TMP_F7716CONDOMI", 6, 1},
        {"F7716FIDEI", "TMP_F7716FIDEI", 10, 8},   {"F7718CORREL", "TMP_F7718CORREL", 5, 1},
        {"F7718DIFCAS", "TMP_F7718DIFCAS", 5, 3},
    };
    const std::vector<returnform::save::TableCopy>& copias = returnform::save::copias();
    ASSERT_EQ(copias.size(), std::size(esperadas));
    for (const Esperada& e : esperadas) {
        // Copies are looked up by name because order matters only for the leading entries checked
        // below.
        const auto c = std::find_if(copias.begin(), copias.end(), [&](const returnform::save::TableCopy& t) {
            return t.sTabla == e.tabla;
        });
        ASSERT_NE(c, copias.end()) << e.tabla;
        EXPECT_EQ(c->sTemporal, e.temporal);
        EXPECT_EQ(c->iIndice, e.indice) << e.tabla;
        EXPECT_EQ(c->iCampoInicial, 0);
        EXPECT_EQ(c->iCampoFinal, e.final) << e.tabla;
    }
    // The first kCopiasAntesDeLimpiar copies must come in the listed order, because the clean-up
    // runs after them. The remaining copies are only found by name.
    for (std::size_t i = 0; i < returnform::save::kCopiasAntesDeLimpiar; ++i)
        EXPECT_EQ(copias[i].sTabla, esperadas[i].tabla);
}

// A return without faults gives exactly one prompt and a single CAB row with estado 0. It also
// leaves the engine unmodified with operacion 2.
TEST_F(SaveTest, CleanReturnIsSavedWithStateZeroAndTheOneLineMessage) {
    cleanReturn(3);
    const auto result = save();
    ASSERT_EQ(result.desenlace, Desenlace::Grabado);
    ASSERT_EQ(prompts_->shown.size(), 1u);
    EXPECT_EQ(prompts_->shown[0].text, QString::fromUtf16(returnform::save::kGrabadoSinFaltas));
    EXPECT_EQ(count("CAB"), 1);
    EXPECT_EQ(database().scalar(QStringLiteral("SELECT [estado] FROM [CAB]")).toInt(), 0);
    EXPECT_FALSE(engine().modificado());
    EXPECT_EQ(engine().context().operacion, 2);
}

// Emptying box 166 makes the validation find a fault. The save still writes, but it gives a
// different outcome and message, and estado becomes 9.
TEST_F(SaveTest, AFaultIsSavedWithStateNineAndTheTwoLineMessage) {
    cleanReturn(3);
    set(166, ""); // the capital income tax is missing
    ASSERT_EQ(save().desenlace, Desenlace::GrabadoConInconsistencias);
    ASSERT_EQ(prompts_->shown.size(), 1u);
    EXPECT_EQ(prompts_->shown[0].text, QString::fromUtf16(returnform::save::kGrabadoConFaltas));
    EXPECT_EQ(database().scalar(QStringLiteral("SELECT [estado] FROM [CAB]")).toInt(), 9);
}

TEST_F(SaveTest, BoxRowsCarryTheEncodings) {
    cleanReturn(3);
    set(100, "(2,300)");
    setControl(Control::TxtTelefono, QStringLiteral("0123456"));
    setControl(Control::TxtMail, QStringLiteral("abcdefghijklmno1234567890123456"));
    set(818, "ABCDEFGHIJKLMNOP");
    set(819, "LANDLORD NAME");
    setCombo(204, QStringLiteral("06  -  REG. UNICO"));
    set(208, "00456789");
    choose(OptionGroup::OptRectifica, 1);
    addCoOwner();
    save();
    EXPECT_EQ(boxRow("100"), "-2300");
    EXPECT_EQ(boxRow("028"), "0123456");
    // The 31-character mail is cut into 15-character pieces across 580, 581 and 582, so the third
    // piece holds only the last character, "6".
    EXPECT_EQ(boxRow("580"), "abcdefghijklmno");
    EXPECT_EQ(boxRow("581"), "123456789012345");
    EXPECT_EQ(boxRow("582"), "6");
    // The 16-character value of box 818 keeps 15 characters, and the 16th, "P", spills into box
    // 891.
    EXPECT_EQ(boxRow("818"), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(boxRow("891"), "P");
    EXPECT_EQ(boxRow("819"), "LANDLORD NAME");
    EXPECT_EQ(boxRow("829"), "<none>");
    // Of the combo text "06  -  REG. UNICO" only the code is stored, without its leading zero, as
    // in ValorGrabado's case for 204.
    EXPECT_EQ(boxRow("204"), "6");
    EXPECT_EQ(boxRow("208"), "00456789");
    EXPECT_EQ(boxRow("005"), "1");
    EXPECT_EQ(boxRow("871"), "11");
    EXPECT_EQ(boxRow("171"), "3");
    EXPECT_EQ(boxRow("554"), "0");
    EXPECT_EQ(boxRow("170"), "<none>");
    EXPECT_EQ(boxRow("166"), "1500");
    // The box rows carry different idcasilla values: "05" for box 166 and "01" for box 100.
    EXPECT_EQ(
        database().scalar(QStringLiteral("SELECT [idcasilla] FROM [DET] WHERE [Casilla] = '166'")).toString(),
        "05");
    EXPECT_EQ(
        database().scalar(QStringLiteral("SELECT [idcasilla] FROM [DET] WHERE [Casilla] = '100'")).toString(),
        "01");
    // With the single co-owner added above, boxes 400 and 401 are filled and 402 gets no row.
    EXPECT_EQ(boxRow("400"), "6");
    EXPECT_EQ(boxRow("401"), validation_test::ruc("2060606060"));
    EXPECT_EQ(boxRow("402"), "<none>");
    EXPECT_EQ(count("F7716CONDOMI"), 1);
}

// Every box the catalogue saves reaches a box row: a name of 30 characters in two.
TEST_F(SaveTest, EveryCatalogueBoxIsWritten) {
    using returnform::Saving;
    cleanReturn(3);
    const QString name = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCD");
    // Every box that is not a Piece gets a value that suits its format. Names get 30 characters
    // when they split and 15 otherwise, refund choices get "1", and all other boxes get
    // "12345678".
    for (const returnform::BoxInfo& info : returnform::boxCatalogue()) {
        if (info.saving == Saving::Piece)
            continue;
        if (info.format == returnform::Format::Name)
            set(info.number, name.left(info.saving == Saving::SplitName ? 30 : 15));
        else if (info.format == returnform::Format::RefundChoice)
            set(info.number, "1");
        else
            set(info.number, "12345678");
    }
    save();
    const auto rows = boxRows();
    for (const returnform::BoxInfo& info : returnform::boxCatalogue()) {
        const QString box = returnform::save::CasillaTexto(info.number);
        // Piece boxes were never set, yet each must still end up with exactly one row.
        if (info.saving == Saving::Piece) {
            EXPECT_EQ(rows.count(box), 1u) << "piece " << info.number;
            continue;
        }
        ASSERT_EQ(rows.count(box), 1u) << info.number;
        // A split name stores its first 15 characters in its own box and the remaining 15 in its
        // continuation box.
        if (info.saving == Saving::SplitName) {
            EXPECT_EQ(rows.at(box), name.left(15)) << info.number;
            EXPECT_EQ(rows.at(returnform::save::CasillaTexto(info.continuation)), name.mid(15))
                << info.number;
        } else if (info.format == returnform::Format::Name) {
            EXPECT_EQ(rows.at(box), name.left(15)) << info.number;
        }
    }
}

// The co-owners go straight into TMP_F7716CONDOMI. Three co-owners fill the six boxes 400 to 405,
// and box 406 stays without a row.
TEST_F(SaveTest, ThreeCoOwnersGiveBoxes400To405) {
    cleanReturn(3);
    for (const char* n : {"2060606060", "2070707070", "2080808080"})
        database().execute(
            QStringLiteral("INSERT INTO [TMP_F7716CONDOMI] ([tip_doc_con], [num_ruc]) VALUES ('6', ?)"),
            {validation_test::ruc(n)});
    save();
    for (const char* box : {"400", "401", "402", "403", "404", "405"})
        EXPECT_NE(boxRow(box), "<none>") << box;
    EXPECT_EQ(boxRow("406"), "<none>");
}

// Each detail row is copied with the control value of its definitive row, computed by the copy's
// own statement with the copy's count of numeric columns, as the rule computes it over the row read
// back: headers and vouchers (dates, whole numbers, texts), co-owners and the imported differences.
TEST_F(SaveTest, EveryCopiedRowCarriesTheControlValueOfItsDefinitiveRow) {
    // The rows expected below are one imported difference, one header, three vouchers and one
    // co-owner, six in all across every definitive table.
    cleanReturn(3);
    importCustomFile("5000");
    insertRetcab("107", "20100070970");
    for (int n = 1; n <= 3; ++n)
        insertVoucher("20100070970", n);
    database().execute(
        QStringLiteral("INSERT INTO [TMP_F7716CONDOMI] ([tip_doc_con], [num_ruc]) VALUES ('6', ?)"),
        {validation_test::ruc("2060606060")});
    save();
    int checked = 0;
    for (const returnform::save::TableCopy& copy : returnform::save::copias()) {
        const schema::Table& target = *schema::findTable(copy.sTabla);
        database().forEachRow(
            QStringLiteral("SELECT * FROM ") + schema::quoted(target.name), {}, [&](const QVariantList& row) {
                ++checked;
                // The control value is the row's last column. It is recomputed with NumeroControl
                // from the same row, using the copy's iIndice.
                EXPECT_EQ(row.back().toString(), app::NumeroControl(target, row, copy.iIndice))
                    << target.name.toStdString();
            });
    }
    EXPECT_EQ(checked, 6) << "a header, three vouchers, a co-owner and a difference";
}

// The second save must keep a single CAB row. Box 102, now empty, loses its row instead of storing
// an empty value, and "12,000" is stored as "12000".
TEST_F(SaveTest, ASecondSaveUpdatesTheHeaderAndReplacesTheBoxRows) {
    cleanReturn(3);
    set(102, "700");
    save();
    EXPECT_EQ(boxRow("102"), "700");
    set(102, "");
    set(100, "12,000");
    save();
    EXPECT_EQ(count("CAB"), 1);
    EXPECT_EQ(boxRow("102"), "<none>");
    EXPECT_EQ(boxRow("100"), "12000");
}

// No statement of the save (the header, the box rows, the copies, the clean-up, the validation)
// reads a whole table, nor costs more when the family's tables hold more of other taxpayers, forms
// and codes.
TEST_F(SaveTest, EveryStatementOfTheSaveIsServedByAnIndex) {
    cleanReturn(3);
    insertRetcab("107", "20100070970");
    insertVoucher("20100070970", 1);
    // Saved once before, so that both runs replace the same rows.
    save();
    // checkPlans runs the second save inside the lambda and gathers its findings. An empty
    // faults() string means the test passes.
    EXPECT_EQ(testkit::checkPlans(database(), [&] { save(); },
                                  {"FROM [CAB]", "DELETE FROM [DET]", "DELETE FROM [F7716RETDET]",
                                   "INSERT INTO [F7716RETDET]"})
                  .faults(),
              "");
}

// Income type 1 keeps only capital income. The save clears box 107 both in its row and on the
// form, and empties the work-income header and voucher tables, both TMP and definitive, including
// the 519 header. Box 100 keeps the value the clean return gives it.
TEST_F(SaveTest, CapitalOnlyReturnLosesTheWorkIncomeBoxesAndDetailRows) {
    cleanReturn(1);
    set(107, "50,000");
    insertRetcab("107", "10101010101");
    insertVoucher("10101010101", 1);
    insertVoucher("10101010101", 2);
    insertRetcab("519", "20202020202");
    save();
    EXPECT_EQ(boxRow("107"), "<none>");
    EXPECT_EQ(engine().boxes().text(107), "");
    EXPECT_EQ(count("TMP_F7716RETDET"), 0);
    EXPECT_EQ(count("TMP_F7718RETCAB"), 0);
    EXPECT_EQ(count("F7716RETDET"), 0);
    EXPECT_EQ(count("F7718RETCAB"), 0);
    EXPECT_EQ(boxRow("100"), "10000");
}

// Income type 3 keeps the header and the voucher, and the voucher stays in both the TMP and the
// definitive table.
TEST_F(SaveTest, BothIncomeTypesKeepEveryDetailRow) {
    cleanReturn(3);
    insertRetcab("107", "10101010101");
    insertVoucher("10101010101", 1);
    // If the save fails, the first shown prompt, if there is one, is printed.
    ASSERT_EQ(save().desenlace, Desenlace::Grabado)
        << (prompts_->shown.empty() ? std::string() : prompts_->shown[0].text.toStdString());
    EXPECT_EQ(count("F7716RETDET"), 1);
    EXPECT_EQ(count("F7718RETCAB"), 1);
    EXPECT_EQ(count("TMP_F7716RETDET"), 1);
}

TEST_F(SaveTest, CustomFileComparisonWritesBox170) {
    struct Case {
        const char* imported;
        const char* box170;
    };
    // The declared amount stays 10000. Box 170 is "1" for both 10000 and -10000 and "0" for 10001,
    // so a sign difference alone still counts as a match.
    for (const Case& c : {Case{"10000", "1"}, Case{"-10000", "1"}, Case{"10001", "0"}}) {
        // SetUp runs again so that each import starts a new return.
        SetUp();
        cleanReturn(3);
        importCustomFile(c.imported);
        save();
        EXPECT_EQ(boxRow("554"), "1") << c.imported;
        EXPECT_EQ(boxRow("170"), c.box170) << c.imported;
        EXPECT_EQ(count("F7716IMPORTA"), 1);
        EXPECT_EQ(database().scalar(QStringLiteral("SELECT [Mto_declar] FROM [F7718DIFCAS]")).toString(),
                  "10000");
    }
}

// A trigger that refuses every change of one table: the save stops at that step.
void refuse(db::Database& database, const char* table, const char* event) {
    // The trigger is named refuse, and RAISE(ABORT) makes the matching statement fail inside the
    // save.
    database.execute(QStringLiteral("CREATE TRIGGER [refuse] BEFORE %1 ON [%2] BEGIN SELECT RAISE(ABORT, "
                                    "'refused'); END")
                         .arg(QLatin1String(event), QLatin1String(table)));
}

TEST_F(SaveTest, AFailureAtAnyStepLeavesTheDatabaseAndTheFormAsBefore) {
    struct Step {
        const char* table;
        const char* event;
        int tipoRenta; // capital only for the clean-up's steps
    };
    // Each step makes one table refuse one event. The TMP_F7716RETDET delete happens only in the
    // capital-only clean-up, so that step uses income type 1.
    const Step steps[] = {
        {"CAB", "INSERT", 3},          {"DET", "DELETE", 3},
        {"DET", "INSERT", 3},          {"F7716RETDET", "INSERT", 3},
        {"F7716RETDET", "DELETE", 3},  {"TMP_F7716RETDET", "DELETE", 1},
        {"F7716CONDOMI", "INSERT", 3}, {"F7716IMPORTA", "DELETE", 3},
        {"F7718DIFCAS", "DELETE", 3},  {"TMP_F7718DIFCAS", "UPDATE", 3},
    };
    for (const Step& step : steps) {
        SetUp();
        cleanReturn(step.tipoRenta);
        set(107, "50,000");
        importCustomFile("5");
        insertRetcab("107", "10101010101");
        insertVoucher("10101010101", 1);
        addCoOwner();
        save(); // a first save, so that every table holds rows of the return
        set(100, "(2,300)");
        set(107, "50,000");
        // Only for income type 1: the first save removed the header and voucher, so they are
        // inserted again so that the failing save has rows to clean.
        if (step.tipoRenta == 1) { // the first save cleaned them away
            insertRetcab("107", "10101010101");
            insertVoucher("10101010101", 1);
        }
        // The engine is marked modified so the test can check that a failed save leaves that flag
        // set.
        engine().setModificado(true);
        refuse(database(), step.table, step.event);
        // The database contents and box texts are snapshot here. After the failed save all of them
        // must be unchanged, with no prompt shown and cerrarForm false.
        const std::string before = contents();
        const QString text100 = engine().boxes().text(100);
        const QString text107 = engine().boxes().text(107);
        const auto result = save();
        EXPECT_EQ(result.desenlace, Desenlace::Fallo) << step.table << " " << step.event;
        EXPECT_EQ(contents(), before) << step.table << " " << step.event;
        EXPECT_TRUE(prompts_->shown.empty()) << step.table; // no success message
        EXPECT_EQ(engine().boxes().text(100), text100);
        EXPECT_EQ(engine().boxes().text(107), text107);
        EXPECT_TRUE(engine().modificado());
        EXPECT_FALSE(result.cerrarForm);
    }
}

TEST_F(SaveTest, ATooLongValueFailsTheWholeSave) {
    cleanReturn(3);
    save();
    const std::string before = contents();
    // A 70-character label exceeds the box row's 60 characters. One bad value must fail the whole
    // save and leave the earlier contents untouched.
    setControl(Control::LblTotalFid, QString(70, u'X')); // beyond the box row's 60 characters
    EXPECT_EQ(save().desenlace, Desenlace::Fallo);
    EXPECT_EQ(contents(), before);
}

TEST_F(SaveTest, LeavingAfterTheSaveClosesTheFormAndClearsThePeriod) {
    cleanReturn(3);
    // cerrarAlGrabar asks for the form to be left after saving. The result must then request
    // closing, and the period must be cleared.
    entorno_.cerrarAlGrabar = true;
    const auto result = save();
    EXPECT_TRUE(result.cerrarForm);
    EXPECT_TRUE(engine().context().periodo.isEmpty());
}

TEST_F(SaveTest, SentReturnRefusesAShortOrderNumber) {
    // On a sent return a 7-digit order number is refused. The save does not write, moves the focus
    // to txtVerifica and shows kOrdenNoValido.
    engine().context().enviada = true;
    setControl(Control::txtOrden, QStringLiteral("1234567"));
    const auto result = save();
    EXPECT_EQ(result.desenlace, Desenlace::NoGrabado);
    EXPECT_EQ(result.foco, Control::txtVerifica);
    ASSERT_EQ(prompts_->shown.size(), 1u);
    EXPECT_EQ(prompts_->shown[0].text, QString::fromUtf16(returnform::save::kOrdenNoValido));
    setControl(Control::txtOrden, QStringLiteral("12345678"));
    setControl(Control::txtVerifica, QStringLiteral("??"));
    save();
    ASSERT_EQ(prompts_->shown.size(), 1u);
    EXPECT_EQ(prompts_->shown[0].text, QString::fromUtf16(returnform::save::kVerificadorIncorrecto));
}

} // namespace
} // namespace save_test
