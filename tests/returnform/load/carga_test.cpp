/*
 * Drives the load of a return through CargaDeclaracion against an installed database, then checks
 * what the engine shows: which TMP_ working tables are emptied or refilled, box texts and states,
 * control visibility and captions. CargaTest seeds one taxpayer, inserts rows with parameterised
 * statements, and builds engines that all share one RecordingPrompts, so messages and statement
 * failures from several engines collect in the same vectors. SavedReturnTest and SentReturnTest
 * store a saved return and a twice-sent return for that taxpayer. PurgeTest runs the two purges of
 * header-less details directly over the working tables.
 */
#include "app/check_digits.h"
#include "app/start/globals.h"
#include "returnform/app_context.h"
#include "returnform/load/carga.h"
#include "tests/support/installed_database.h"
#include "tests/support/sent_return.h"
#include "tests/support/statement_log.h"

#include <gtest/gtest.h>
#include <memory>

namespace returnform {
namespace {

// Two taxpayer numbers. The first is the fixture's own taxpayer. The second serves as co-owner, as
// the second saved return, and as the taxpayer of a separate database.
const QString kRuc = QStringLiteral("10404040401");
const QString kOtro = QStringLiteral("10505050501");

// The working tables that a new return must leave empty. NewReturnEmptiesTheWorkingTables counts
// every one of them after the load.
const std::vector<const char*> kWorkingTables{
    "TMP_F7712DIVID",  "TMP_F7712EXTRA",  "TMP_F7712FIDEI",   "TMP_F7714ITF",   "TMP_F7714RET",
    "TMP_F7716DETRTA", "TMP_F7716FEXT",   "TMP_F7716NORMAS",  "TMP_F7716PAGOS", "TMP_F7718RETCAB",
    "TMP_F7716RETDET", "TMP_F7716PAGCTA", "TMP_F7716CONDOMI", "TMP_F7716FIDEI", "TMP_F7716IMPORTA",
    "TMP_F7718CORREL", "TMP_F7718DIFCAS",
};

// Answers every question No and keeps only the shown texts and the error numbers of failed
// statements. The purge cases require the failure list to stay empty.
class RecordingPrompts final : public Prompts {
public:
    void message(const QString& text, Icon) override { messages.push_back(text); }
    bool question(const QString&) override { return false; }
    void statementFailed(const db::DbError& error) override { failures.push_back(error.number()); }
    std::vector<QString> messages;
    std::vector<int> failures;
};

class CargaTest : public ::testing::Test {
protected:
    // Every test starts with one taxpayer in CONT under document type 6. The saved-return test
    // expects boxes 801 to 803 to be built from these name columns, with the two given names
    // joined by a space.
    void SetUp() override {
        insert("CONT",
               {"Tip_doc_d", "Doc_id_d", "Tipo_Ingreso", "Apellido_p", "Apellido_m", "Nombre_1", "nombre_2"},
               {6, kRuc, 2, "QUISPE", "MAMANI", "ROSA", "ELENA"});
    }

    // Builds a parameterised insert with each column name bracket-quoted and one placeholder per
    // column, and binds the values in order. For example, insert("CAB", {"a", "b"}, {1, 2}) runs
    // INSERT INTO [CAB] ([a], [b]) VALUES (?, ?). Columns and values must therefore have the same
    // count.
    void insert(const char* table, std::initializer_list<const char*> columns, QVariantList values) {
        QStringList names;
        QStringList marks;
        for (const char* c : columns) {
            names << QStringLiteral("[%1]").arg(QLatin1String(c));
            marks << QStringLiteral("?");
        }
        db().execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                         .arg(QLatin1String(table), names.join(u", "), marks.join(u", ")),
                     values, db::OnRowError::FailWhole);
    }
    // A box row of the saved return, or of a sending when correl is given.
    void box(const char* casilla, const char* valor, const QString& ruc = kRuc) {
        // Every saved box row uses period 2009, form 7724 and week 0, the same keys as the header,
        // co-owner and detail rows below. The ruc argument picks the taxpayer the row belongs to.
        insert("DET", {"tip_doc_d", "DOC_ID_D", "PERIODO", "FORMULARIO", "SEMANA", "Casilla", "I_VALOR"},
               {6, ruc, "2009", "7724", 0, casilla, QString::fromUtf8(valor)});
    }
    void sentBox(const char* correl, const char* casilla, const char* valor) {
        testkit::insertSentBox(db(), kRuc, correl, casilla, QString::fromUtf8(valor));
    }
    // The table name is spliced into the text and the optional condition is appended after WHERE
    // as given, with its placeholders bound from params. With no condition the whole table is
    // counted.
    qlonglong count(const char* table, const QString& where = {}, const QVariantList& params = {}) {
        return db()
            .scalar(QStringLiteral("SELECT count(*) FROM [%1]").arg(QLatin1String(table)) +
                        (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                    params)
            .toLongLong();
    }

    // Every engine is built on the installed session and gets the same prompts object. A test that
    // makes two engines therefore sees the messages of both together.
    std::unique_ptr<ReturnEngine> makeEngine() {
        return std::make_unique<ReturnEngine>(ReturnContextOn(installed_.session()), prompts_);
    }
    LoadResult load(ReturnEngine& engine, ReturnToLoad ret) { return CargaDeclaracion(engine, ret); }

    db::Database& db() { return installed_.database(); }

    InstalledDatabase installed_;
    std::shared_ptr<RecordingPrompts> prompts_ = std::make_shared<RecordingPrompts>();
};

// The caption the load sets for box 507. New, saved and sent returns all expect this same text.
const QString kCaption507 =
    QStringLiteral("Deducción (20% del monto consignado en la casilla 107 - Máximo S/ 85,200)");

// The year's values are read once, by the load: the recalculation then uses the context.
TEST_F(CargaTest, TheLoadReadsTheYearsValuesOnce) {
    auto engine = makeEngine();
    load(*engine, ReturnToLoad::nueva());
    EXPECT_EQ(engine->context().uit, vb::Decimal(3550));
    EXPECT_EQ(engine->context().tasaDividendos, vb::Decimal::fromRaw(410));

    // With these PARAM rows removed after the load, the recalculation still uses the context.
    // 500,000 in 107 gives 20%, which is 100,000; the cap brings it down to 85,200, shown in
    // parentheses as a deduction.
    db().execute(QStringLiteral("DELETE FROM [PARAM] WHERE [Numero] IN ('404', '916')"));
    engine->setText(107, QStringLiteral("500000"));
    EXPECT_EQ(engine->boxes().text(507), QStringLiteral("(85,200)"));
}

// The main program's database, which a rule reaching for it instead of its session would read,
// plays no part: a new return offers the taxpayers of its own database and its session's user.
TEST_F(CargaTest, ANewReturnOffersTheTaxpayersOfItsOwnSession) {
    // A second database holds another taxpayer for the same user name. It then becomes the main
    // program's global database.
    testkit::FamilyFixture other;
    other.database().execute(QStringLiteral("INSERT INTO [CONT] ([Tip_doc_d], [Doc_id_d], [Tipo_Ingreso], "
                                            "[Usuario]) VALUES (6, ?, 2, 'ANA')"),
                             {kOtro});
    other.close();
    app::goBase = db::Database::open(other.databasePath());
    // The local's destructor closes the global database when the test ends, including when an
    // ASSERT returns early.
    const struct Closes {
        ~Closes() { app::CierraBase(); }
    } closes;
    // The own taxpayer gets the same user, and the session runs as that user. So the two databases
    // differ only in which taxpayer they hold.
    db().execute(QStringLiteral("UPDATE [CONT] SET [Usuario] = 'ANA'"));
    installed_.session().sysUser = QStringLiteral("ANA");

    auto engine = makeEngine();
    load(*engine, ReturnToLoad::nueva());

    const QStringList& items = engine->controls()[Control::CmbRuc].items;
    // Exactly one item, the own taxpayer. A list that also read the global database would hold the
    // other number too.
    ASSERT_EQ(items.size(), 1);
    EXPECT_TRUE(items[0].startsWith(kRuc)) << items[0].toStdString();
}

TEST_F(CargaTest, NewReturnEmptiesTheWorkingTablesAndClosesTheGroupsOfNoValue) {
    // Rows left in the working tables, as by a return opened earlier, which the new load must
    // remove.
    insert("TMP_F7716CONDOMI", {"tip_doc_con", "num_RUC"}, {6, kOtro});
    insert("TMP_F7718RETCAB", {"casilla", "tip_doc_ret", "num_doc_ret", "fec_donacion"},
           {"108", 6, kOtro, "1900-01-01"});
    insert("TMP_F7716RETDET",
           {"casilla", "tip_doc_ret", "num_doc_ret", "per_tri", "tip_cp", "num_serie_cp", "num_cp",
            "fec_emision_cp"},
           {"107", 6, kOtro, "200901", 1, "001", "1", "2009-01-15"});
    insert("CLAVES", {"Usuario", "Tipo", "Nombre"}, {"ANA", "0", "ANA"});
    installed_.session().sysUser = QStringLiteral("ANA");
    auto engine = makeEngine();

    const LoadResult result = load(*engine, ReturnToLoad::nueva());

    for (const char* table : kWorkingTables)
        EXPECT_EQ(count(table), 0) << table;
    // A new return starts with no taxpayer chosen, in operation 1, loaded, not loading and
    // unmodified. A saved one opens in operation 2.
    EXPECT_TRUE(engine->context().ruc.isEmpty());
    EXPECT_EQ(engine->context().operacion, 1);
    EXPECT_TRUE(engine->cargado());
    EXPECT_FALSE(engine->cargando());
    EXPECT_FALSE(engine->modificado());
    EXPECT_EQ(result.captions.lblVentas4, kCaption507);
    EXPECT_TRUE(result.unreadable.empty());

    const BoxModel& boxes = engine->boxes();
    // These boxes belong to groups whose opening value is absent in a new return, so all of them
    // stay Off.
    for (int n : {817, 818, 229, 230, 231, 232, 140, 160, 822, 215, 223, 819, 208, 214, 200, 201})
        EXPECT_EQ(boxes.state(n), BoxState::Off) << n;
    const FormControls& controls = engine->controls();
    EXPECT_FALSE(controls.enabled(Control::fraCondominios));
    EXPECT_FALSE(controls.option(OptionGroup::optCondomino).enabled[1]);
    EXPECT_FALSE(controls.enabled(Control::cmbtipdoc224));
    // A new return offers a list of taxpayers to pick from instead of the plain number field. A
    // saved return shows the reverse.
    EXPECT_TRUE(controls.visible(Control::CmbRuc));
    EXPECT_FALSE(controls.visible(Control::TxtNumRuc));
    EXPECT_EQ(controls[Control::CmbRuc].items.size(), 1) << "the one taxpayer of the user";
    EXPECT_FALSE(controls[Control::cboProfesion].items.isEmpty());
    EXPECT_EQ(engine->FormaDePagoZEP1().formapago(), QStringLiteral("XX"));
    for (int n : {801, 802, 803})
        EXPECT_TRUE(boxes.text(n).isEmpty());
    EXPECT_TRUE(prompts_->messages.empty());
}

// A return saved with its name and e-mail in pieces, work income in 108, answers and details.
class SavedReturnTest : public CargaTest {
protected:
    void SetUp() override {
        CargaTest::SetUp();
        // Long texts are stored in pieces of fifteen characters across several boxes and joined
        // without trimming. 818 ends in a space, so joining 818 and 891 leaves one space between
        // the words. The e-mail is split over 580, 581 and 582 the same way.
        box("817", "TRANSPORTES AND");
        box("827", "INOS DEL SUR");
        box("818", "COMERCIAL LIMA ");
        box("891", "NORTE SAC");
        box("117", "300");
        box("819", "INMOBILIARIA LO");
        box("829", "S PINOS");
        box("820", "ALQUILERES Y SE");
        box("892", "RVICIOS");
        box("580", "rosa.quispe.mam");
        box("581", "ani@correo.com.");
        box("582", "pe");
        box("108", "2500");
        box("100", "12000");
        // 171, 871 and 027 hold option answers. The test expects income-type option 3,
        // rectification option 0 and property option 2 to be chosen.
        box("171", "3");
        box("871", "0");
        box("027", "2");
        box("234", "15/08/1975");
        box("028", "014455667");
        box("450", "99");
        box("790", "1.0");
        // A box row of the other taxpayer. It must not reach this taxpayer's return, and it
        // appears alone when the other return is opened.
        box("100", "1", kOtro);
        // The header row carries the bank code that the payment form reports as its bank.
        insert("CAB", {"tip_doc_d", "DOC_ID_D", "PERIODO", "FORMULARIO", "SEMANA", "bcolibrad", "nrocheque"},
               {6, kRuc, "2009", "7724", 0, "011", ""});
        // Each taxpayer lists the other as co-owner. Only the opened taxpayer's row may be copied
        // to the working table.
        insert("F7716CONDOMI", {"tip_doc_d", "doc_id_d", "periodo", "formulario", "tip_doc_con", "num_RUC"},
               {6, kRuc, "2009", "7724", 6, kOtro});
        insert("F7716CONDOMI", {"tip_doc_d", "doc_id_d", "periodo", "formulario", "tip_doc_con", "num_RUC"},
               {6, kOtro, "2009", "7724", 6, kRuc});
        // The one header under box 108 is for the first payer, so the period row of the second
        // payer has no header.
        insert("F7718RETCAB",
               {"tip_doc_d", "doc_id_d", "periodo", "formulario", "casilla", "tip_doc_ret", "num_doc_ret",
                "mto_total", "fec_donacion"},
               {6, kRuc, "2009", "7724", "108", 6, "20100100100", "2500", "1900-01-01"});
        // A period row of the payer, and one of a payer whose header is gone.
        for (const char* payer : {"20100100100", "20200200200"})
            insert("F7716DETRTA",
                   {"tip_doc_d", "doc_id_d", "periodo", "formulario", "casilla", "tip_doc_ret", "num_RUC",
                    "per_tri", "mto_retenido"},
                   {6, kRuc, "2009", "7724", "108", 6, payer, "200903", "2500"});
    }
};

TEST_F(SavedReturnTest, OpensWithItsRowsBoxesAndStates) {
    // Rows of the return opened before must not survive.
    insert("TMP_F7712DIVID", {"num_RUC", "fec_retenida"}, {kOtro, "2009-05-01"});
    auto engine = makeEngine();
    const LoadResult result = load(*engine, ReturnToLoad::guardada(kRuc));

    // A saved return opens in operation 2 and not as sent. Its stored rows are copied into the
    // working tables, the previous return's dividend row is removed, and FIDEI stays empty because
    // nothing was stored.
    EXPECT_EQ(engine->context().operacion, 2);
    EXPECT_FALSE(engine->context().enviada);
    EXPECT_EQ(count("TMP_F7712DIVID"), 0);
    EXPECT_EQ(count("TMP_F7716CONDOMI"), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT [num_RUC] FROM [TMP_F7716CONDOMI]")).toString(), kOtro);
    EXPECT_EQ(count("TMP_F7718RETCAB"), 1);
    EXPECT_EQ(count("TMP_F7712FIDEI"), 0);
    // The orphan period row is purged; the payer's own stays.
    EXPECT_EQ(count("TMP_F7716DETRTA"), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT [num_RUC] FROM [TMP_F7716DETRTA]")).toString(),
              QStringLiteral("20100100100"));

    const BoxModel& boxes = engine->boxes();
    EXPECT_EQ(boxes.text(817), QStringLiteral("TRANSPORTES ANDINOS DEL SUR"));
    EXPECT_EQ(boxes.text(818), QStringLiteral("COMERCIAL LIMA NORTE SAC"));
    EXPECT_EQ(boxes.text(819), QStringLiteral("INMOBILIARIA LOS PINOS"));
    EXPECT_EQ(boxes.text(820), QStringLiteral("ALQUILERES Y SERVICIOS"));
    EXPECT_EQ(boxes.state(817), BoxState::Entered) << "117 positive opens the Amazon rows";
    const FormControls& controls = engine->controls();
    EXPECT_EQ(controls.text(Control::TxtMail), QStringLiteral("rosa.quispe.mamani@correo.com.pe"));
    EXPECT_EQ(controls.text(Control::MkeFecNac), QStringLiteral("15/08/1975"));
    EXPECT_EQ(controls.text(Control::TxtTelefono), QStringLiteral("014455667"));
    // 108 of 2,500 runs the work column. 509 and 510 take 2,500, the deduction 511 takes the whole
    // income as (2,500), and 512 is 0. 507 stays blank because 107 is empty.
    EXPECT_EQ(boxes.text(108), QStringLiteral("2,500"));
    EXPECT_EQ(boxes.text(100), QStringLiteral("12,000"));
    EXPECT_EQ(boxes.text(507), QString());
    EXPECT_EQ(boxes.text(509), QStringLiteral("2,500"));
    EXPECT_EQ(boxes.text(510), QStringLiteral("2,500"));
    EXPECT_EQ(boxes.text(511), QStringLiteral("(2,500)"));
    EXPECT_EQ(boxes.text(512), QStringLiteral("0"));
    // 801 to 803 come from the CONT row, not from saved boxes.
    EXPECT_EQ(boxes.text(801), QStringLiteral("QUISPE"));
    EXPECT_EQ(boxes.text(802), QStringLiteral("MAMANI"));
    EXPECT_EQ(boxes.text(803), QStringLiteral("ROSA ELENA"));
    // A saved return shows the fixed number field instead of the taxpayer list.
    EXPECT_EQ(controls.text(Control::TxtNumRuc), kRuc);
    EXPECT_TRUE(controls.visible(Control::TxtNumRuc));
    EXPECT_FALSE(controls.visible(Control::CmbRuc));

    EXPECT_TRUE(controls.isChosen(OptionGroup::optTipoRenta, 3));
    EXPECT_TRUE(controls.isChosen(OptionGroup::OptRectifica, 0));
    EXPECT_TRUE(controls.isChosen(OptionGroup::optInmueble, 2));
    EXPECT_FALSE(controls.enabled(Control::fraTipoRenta)) << "a return that does not rectify";
    // 108 positive opens the fourth-category rows; 100 positive the co-owner question.
    EXPECT_EQ(boxes.state(822), BoxState::Entered);
    EXPECT_TRUE(controls.enabled(Control::cmbtipdoc224));
    EXPECT_TRUE(controls.enabled(Control::fraCondominios));
    EXPECT_EQ(engine->FormaDePagoZEP1().banco(), QStringLiteral("011"));

    // The second caption names the year taken from the context.
    EXPECT_EQ(result.captions.lblVentas4, kCaption507);
    EXPECT_EQ(result.captions.lblCompras30,
              QStringLiteral("TOTAL ING. DEL EJERCICIO 2009   Cas.116+Cas 118+Cas.200+Cas.201+Cas.203"));
    EXPECT_TRUE(engine->cargado());
    EXPECT_FALSE(engine->modificado());
    EXPECT_TRUE(result.unreadable.empty());
    EXPECT_TRUE(prompts_->messages.empty());

    // Loaded, the boxes recalculate again.
    engine->typeText(107, QStringLiteral("10000"));
    // Once loaded, typing runs the rules again. 20% of 10,000 puts (2,000) in 507 and marks the
    // return modified.
    EXPECT_EQ(boxes.text(507), QStringLiteral("(2,000)"));
    EXPECT_TRUE(engine->modificado());
}

// No statement of the opening (the copies, the box rows, the header, the codes read from PARAM,
// the taxpayer's name, the purge) reads a whole table, nor costs more when the family's tables
// hold more of other taxpayers, forms and codes.
TEST_F(SavedReturnTest, EveryLookupOfTheOpeningIsServedByAnIndex) {
    // A foreign-company row, so that this table too has a row for the opening to read.
    insert("F7712EXTRANJ",
           {"tip_doc_d", "doc_id_d", "periodo", "formulario", "des_emp_ext", "ind_pais", "ind_cargo",
            "ind_operacion", "mto_saldo"},
           {6, kRuc, "2009", "7724", "ACME", "9249", "01", "01", "100"});
    // The opening runs inside checkPlans together with the listed statement fragments. An empty
    // faults() string is the pass condition.
    const auto opening = [&] {
        auto engine = makeEngine();
        load(*engine, ReturnToLoad::guardada(kRuc));
    };
    EXPECT_EQ(testkit::checkPlans(db(), opening,
                                  {"FROM [PARAM]", "FROM [CONT]", "FROM [DET]", "FROM [F7716RETDET]",
                                   "FROM [TMP_F7716RETDET] WHERE [casilla] = ? AND NOT EXISTS"})
                  .faults(),
              "");
}

TEST_F(SavedReturnTest, OpeningAnotherReturnLeavesNoRowOfTheFirst) {
    // The same database is opened for one taxpayer and then the other, so the second load must
    // rebuild every working table from its own rows.
    auto first = makeEngine();
    load(*first, ReturnToLoad::guardada(kRuc));
    auto second = makeEngine();
    load(*second, ReturnToLoad::guardada(kOtro));
    // The other taxpayer's co-owner row names the first taxpayer. That taxpayer has no header or
    // period rows, and its box 100 of 1 needs no separator.
    EXPECT_EQ(count("TMP_F7716CONDOMI"), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT [num_RUC] FROM [TMP_F7716CONDOMI]")).toString(), kRuc);
    EXPECT_EQ(count("TMP_F7718RETCAB"), 0);
    EXPECT_EQ(count("TMP_F7716DETRTA"), 0);
    EXPECT_EQ(second->boxes().text(100), QStringLiteral("1"));
    EXPECT_TRUE(second->boxes().text(108).isEmpty());
}

// A return sent twice; the second sending is opened.
class SentReturnTest : public CargaTest {
protected:
    void SetUp() override {
        CargaTest::SetUp();
        // Both sendings are stored under the same box keys. The second has 2,500 in 108 and the
        // other taxpayer as co-owner; the first has 900 and a third number. What appears therefore
        // shows which sending was read.
        for (const testkit::Sending& sending : {testkit::kFirstSending, testkit::kSecondSending}) {
            const char* correl = sending.correl;
            const bool second = QLatin1String(correl) == QLatin1String(testkit::kSecondSending.correl);
            testkit::insertSentHeader(db(), kRuc, sending);
            sentBox(correl, "108", second ? "2500" : "900");
            sentBox(correl, "171", "2");
            sentBox(correl, "871", "0");
            insert("HF7716CONDOMI",
                   {"tip_doc_d", "doc_id_d", "periodo", "formulario", "Correl", "tip_doc_con", "num_RUC"},
                   {6, kRuc, "2009", "7724", correl, 6, second ? kOtro : QStringLiteral("10606060601")});
        }
        // Only sending 002 has an order-correlative row, holding 7 under box 108.
        insert("HF7718CORREL",
               {"tip_doc_d", "doc_id_d", "periodo", "formulario", "Correl", "casilla", "num_correl"},
               {6, kRuc, "2009", "7724", "002", "108", 7});
    }
};

TEST_F(SentReturnTest, OpensItsOwnSendingReadOnlyWithItsOrderNumber) {
    auto engine = makeEngine();
    // Sending 002 is opened with an order number and a second number, from which the check digits
    // are computed.
    const LoadResult result =
        load(*engine, ReturnToLoad::enviada(kRuc, QStringLiteral("002"), QStringLiteral("12345678"),
                                            QStringLiteral("55443322")));
    EXPECT_TRUE(engine->context().enviada);
    EXPECT_EQ(count("TMP_F7716CONDOMI"), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT [num_RUC] FROM [TMP_F7716CONDOMI]")).toString(), kOtro);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT [NUM_CORREL] FROM [TMP_F7718CORREL]")).toInt(), 7);

    const BoxModel& boxes = engine->boxes();
    EXPECT_EQ(boxes.text(108), QStringLiteral("2,500"));
    EXPECT_EQ(boxes.text(511), QStringLiteral("(2,500)"));
    const FormControls& controls = engine->controls();
    EXPECT_EQ(controls.text(Control::txtOrden), QStringLiteral("12345678"));
    EXPECT_TRUE(controls.visible(Control::txtOrden));
    EXPECT_TRUE(controls.visible(Control::txtVerifica));
    // The check digits come from CalculaVerificador applied to the second number and the order
    // number, in that order. They must not be empty for an eight-digit order.
    EXPECT_EQ(controls.text(Control::txtVerifica),
              app::CalculaVerificador(QStringLiteral("55443322"), QStringLiteral("12345678")));
    EXPECT_FALSE(controls.text(Control::txtVerifica).isEmpty());
    EXPECT_EQ(result.captions.lblVentas4, kCaption507);

    // The read-only view: the boxes take nothing, the typed and the computed alike.
    for (int n : {100, 116, 509, 512, 822})
        EXPECT_EQ(boxes.state(n), BoxState::SentView) << n;
    // The general command and the rectify option are disabled, and the payment form reports its
    // enabled state as the text False.
    EXPECT_FALSE(controls.enabled(Control::Cmdgeneral0));
    EXPECT_FALSE(controls.option(OptionGroup::OptRectifica).enabled[1]);
    EXPECT_EQ(engine->FormaDePagoZEP1().habilitado(), QStringLiteral("False"));
    // Typing into 108 does not run the work column, so 511 keeps the loaded value.
    engine->typeText(108, QStringLiteral("9999"));
    EXPECT_EQ(boxes.text(511), QStringLiteral("(2,500)")) << "a sent return recalculates nothing";
}

TEST_F(SentReturnTest, EveryLookupOfTheOpeningIsServedByAnIndex) {
    const auto opening = [&] {
        auto engine = makeEngine();
        load(*engine, ReturnToLoad::enviada(kRuc, QStringLiteral("002"), QStringLiteral("12345678"),
                                            QStringLiteral("55443322")));
    };
    EXPECT_EQ(
        testkit::checkPlans(db(), opening, {"FROM [HDET]", "FROM [HCAB]", "FROM [HF7716CONDOMI]"}).faults(),
        "");
}

TEST_F(SentReturnTest, AShortOrderNumberHasNoCheckDigits) {
    auto engine = makeEngine();
    load(*engine, ReturnToLoad::enviada(kRuc, QStringLiteral("001"), QStringLiteral("8765"),
                                        QStringLiteral("11223344")));
    // Sending 001 is the first one, with 900 in 108, which needs no separator. A four-digit order
    // number gives no check digits.
    EXPECT_EQ(engine->boxes().text(108), QStringLiteral("900"));
    EXPECT_TRUE(engine->controls().text(Control::txtVerifica).isEmpty());
}

TEST_F(CargaTest, ASavedReturnWithoutAmazonIncomeLosesItsAmazonRows) {
    // A saved return with text in the 817 and 229 rows but no 117 row. The load clears those rows
    // and closes them.
    box("817", "EMPRESA DEL ORI");
    box("229", "20100100100");
    auto engine = makeEngine();
    load(*engine, ReturnToLoad::guardada(kRuc));
    EXPECT_EQ(engine->boxes().state(817), BoxState::Off);
    EXPECT_TRUE(engine->boxes().text(817).isEmpty());
    EXPECT_TRUE(engine->boxes().text(229).isEmpty());
    // Without a saved 871 row, the income-type frame stays enabled.
    EXPECT_TRUE(engine->controls().enabled(Control::fraTipoRenta)) << "no rectification answer saved";
}

TEST_F(CargaTest, AnUnreadableStoredValueLeavesTheRestOfTheReturnOpen) {
    // 12x00 is not a number and 31/02/1975 is not a date, and 999 is stored as a box as well. 102
    // still loads normally.
    box("100", "12x00");
    box("102", "500");
    box("234", "31/02/1975");
    box("825", "CASA");
    box("999", "7");
    auto engine = makeEngine();
    const LoadResult result = load(*engine, ReturnToLoad::guardada(kRuc));

    const BoxModel& boxes = engine->boxes();
    // An unreadable number keeps its stored text, while an unreadable date leaves the date mask
    // blank.
    EXPECT_EQ(boxes.text(100), QStringLiteral("12x00")) << "kept as stored";
    EXPECT_EQ(boxes.text(102), QStringLiteral("500"));
    EXPECT_EQ(engine->controls().text(Control::MkeFecNac), QStringLiteral("__/__/____"));
    EXPECT_TRUE(engine->cargado());
    // The unreadable entries are listed in box order and shown in a single message. The test
    // checks that message for the entries of 100 and 234 in the form Casilla N: "text".
    ASSERT_EQ(result.unreadable.size(), 3u);
    EXPECT_EQ(result.unreadable[0].box, 100);
    EXPECT_EQ(result.unreadable[1].box, 234);
    EXPECT_EQ(result.unreadable[2].box, 999);
    ASSERT_EQ(prompts_->messages.size(), 1u);
    const QString& shown = prompts_->messages[0];
    EXPECT_TRUE(shown.contains(QStringLiteral("Casilla 100: \"12x00\""))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Casilla 234: \"31/02/1975\""))) << shown.toStdString();
}

// The purge of payer details without a header, over the working tables of an opened return.
struct PurgeCase {
    // Used as the instance's test name, so it must contain only letters and digits.
    const char* name;
    std::vector<std::pair<const char*, const char*>> headers;  // box, payer
    std::vector<std::pair<const char*, const char*>> vouchers; // box 107 rows: box, payer
    std::vector<std::pair<const char*, const char*>> periods;  // box 108 rows: box, payer
    // Rows expected to stay in TMP_F7716RETDET and in TMP_F7716DETRTA after both purges.
    qlonglong vouchersLeft;
    qlonglong periodsLeft;
};

// Prints only the name, so a failing case is reported by its name.
void PrintTo(const PurgeCase& c, std::ostream* os) {
    *os << c.name;
}

class PurgeTest : public CargaTest, public ::testing::WithParamInterface<PurgeCase> {};

TEST_P(PurgeTest, RemovesTheDetailsOfPayersWithoutAHeaderInTheBox) {
    const PurgeCase& c = GetParam();
    for (const auto& [casilla, payer] : c.headers)
        insert("TMP_F7718RETCAB", {"casilla", "tip_doc_ret", "num_doc_ret", "fec_donacion"},
               {casilla, 6, payer, "1900-01-01"});
    // A shared counter makes every voucher number and every period distinct. Two vouchers get
    // numbers 1 and 2, and the first period after them becomes 200903, padded to two digits.
    int serial = 0;
    for (const auto& [casilla, payer] : c.vouchers)
        insert("TMP_F7716RETDET",
               {"casilla", "tip_doc_ret", "num_doc_ret", "per_tri", "tip_cp", "num_serie_cp", "num_cp",
                "fec_emision_cp"},
               {casilla, 6, payer, "200901", 1, "001", QString::number(++serial), "2009-01-15"});
    for (const auto& [casilla, payer] : c.periods)
        insert("TMP_F7716DETRTA", {"casilla", "tip_doc_ret", "num_RUC", "per_tri"},
               {casilla, 6, payer, QStringLiteral("2009%1").arg(++serial, 2, 10, QLatin1Char('0'))});

    // The 107 purge removes vouchers whose payer has no 107 header. The 108 purge does the same
    // for period rows against 108 headers. Rows under other boxes and all headers are left in
    // place.
    BorroDetSinCab(db(), QStringLiteral("107"), *prompts_);
    BorroDetSinCab108(db(), QStringLiteral("108"), *prompts_);

    EXPECT_EQ(count("TMP_F7716RETDET"), c.vouchersLeft);
    EXPECT_EQ(count("TMP_F7716DETRTA"), c.periodsLeft);
    EXPECT_EQ(count("TMP_F7718RETCAB"), static_cast<qlonglong>(c.headers.size()));
    // No statement of either purge may fail.
    EXPECT_TRUE(prompts_->failures.empty());
}

// AllPayersKnown keeps 2 vouchers and 1 period. The header-less payer loses its 3 vouchers while
// the known payer keeps its 1. A 107 header does not cover a 108 period row. Rows under 130 and
// 111 survive with no header at all. The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, PurgeTest,
    ::testing::Values(
        PurgeCase{"AllPayersKnown",
                  {{"107", "20100100100"}, {"108", "20200200200"}},
                  {{"107", "20100100100"}, {"107", "20100100100"}},
                  {{"108", "20200200200"}},
                  2,
                  1},
        PurgeCase{
            "ThreeVouchersOfADeletedPayer",
            {{"107", "20100100100"}},
            {{"107", "20300300300"}, {"107", "20300300300"}, {"107", "20300300300"}, {"107", "20100100100"}},
            {},
            1,
            0},
        PurgeCase{
            "HeaderUnderAnotherBoxCountsNot", {{"107", "20200200200"}}, {}, {{"108", "20200200200"}}, 0, 0},
        PurgeCase{"OtherBoxesAreLeftAlone", {}, {{"130", "20100100100"}}, {{"111", "20100100100"}}, 1, 1}),
    [](const ::testing::TestParamInfo<PurgeCase>& param) { return std::string(param.param.name); });

TEST_F(CargaTest, ANewReturnPurgesNothingAndASavedOneEveryTime) {
    // A stored voucher of a payer with no header. The saved load copies it, then the purge removes
    // the copy.
    insert("F7716RETDET",
           {"tip_doc_d", "doc_id_d", "periodo", "formulario", "casilla", "tip_doc_ret", "num_doc_ret",
            "per_tri", "tip_cp", "num_serie_cp", "num_cp", "fec_emision_cp"},
           {6, kRuc, "2009", "7724", "107", 6, "20300300300", "200901", 1, "001", "1", "2009-01-15"});
    auto engine = makeEngine();
    load(*engine, ReturnToLoad::guardada(kRuc));
    EXPECT_EQ(count("TMP_F7716RETDET"), 0) << "its payer has no header";
    EXPECT_EQ(count("F7716RETDET"), 1) << "the stored return is not touched";
}

} // namespace
} // namespace returnform
