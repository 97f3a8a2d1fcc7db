/*
 * Exercises the engine procedures that read and write the family database and the form controls.
 * The WithDatabase fixture builds the co-owner and legal-norm working tables and gives the engine
 * a context pointing at that database. It also offers raw SQL helpers, so rows can be planted or
 * counted directly. Tests then drive the engine as a user would, through typeText, setText,
 * chooseItem, choose and leaveBox, and check boxes, controls, prompts and table rows.
 * RecordingPrompts captures questions and failures and supplies queued answers, while LoadScope
 * marks calls made during a load.
 */
#include "familydb/family_database.h"
#include "schema/schema.h"
#include "tests/returnform/engine_fixture.h"
#include "tests/support/testkit.h"

#include <gtest/gtest.h>

namespace returnform {
namespace {

using testing::context2009;
using testing::RecordingPrompts;

// A family database with the co-owner and legal-norm working tables, and an engine on it.
class WithDatabase : public ::testing::Test {
protected:
    // Both names must be in the schema, since findTable's result is dereferenced directly to build
    // the table list.
    WithDatabase() {
        familydb::createTables(family_.database(), {*schema::findTable(QStringLiteral("TMP_F7716CONDOMI")),
                                                    *schema::findTable(QStringLiteral("TMP_F7716NORMAS"))});
    }

    // operacion defaults to 2, the mode in which CargaIdent shows the stored number in TxtNumRuc;
    // mode 1 offers the CmbRuc list instead. The ruc set here is the one every planted CAB, CONT
    // and HCAB row uses.
    ReturnContext context(std::int16_t operacion = 2) {
        ReturnContext c = context2009();
        c.operacion = operacion;
        c.ruc = QStringLiteral("10123456789");
        c.database = &family_.database();
        return c;
    }
    db::Database& db() { return family_.database(); }
    void exec(const QString& sql, const QVariantList& params = {}) {
        db().execute(sql, params, db::OnRowError::FailWhole);
    }
    void addCoOwner(int type, const QString& number) {
        exec(QStringLiteral("INSERT INTO TMP_F7716CONDOMI VALUES (?, ?)"), {type, number});
    }
    // Only the box and number vary. The second column is fixed at 1 and the last three at '2009',
    // '1' and '100', so the rows here differ by box alone.
    void addNorm(const QString& box, const QString& number) {
        exec(QStringLiteral("INSERT INTO TMP_F7716NORMAS VALUES (?, 1, ?, '2009', '1', '100')"),
             {box, number});
    }
    int count(const QString& sql) { return db().scalar(sql).toInt(); }

    // Owns the database the engine points at; engines are locals of each test body, so they are
    // gone before this member is destroyed.
    testkit::FamilyFixture family_;
};

TEST_F(WithDatabase, CoOwnersAreCountedAndDeleted) {
    ReturnEngine engine(context());
    EXPECT_EQ(engine.NumSuministros(), QStringLiteral("0"));
    // Fifty type-1 rows numbered 40000000 to 40000049: a 4 followed by i, zero-padded to seven
    // digits.
    for (int i = 0; i < 50; ++i)
        addCoOwner(1, QStringLiteral("4%1").arg(i, 7, 10, QLatin1Char('0')));
    // A quote and a semicolon in the number must be stored and matched as plain text.
    addCoOwner(6, QStringLiteral("O'NEIL ; DROP"));
    EXPECT_EQ(engine.NumSuministros(), QStringLiteral("51"));
    EXPECT_TRUE(engine.eliminar_sum(6, QStringLiteral("O'NEIL ; DROP")));
    EXPECT_TRUE(engine.eliminar_sum(6, QStringLiteral("40000000")));
    // Both calls returned true, yet the count only went from 51 to 50, so true does not prove that
    // a row was removed.
    EXPECT_EQ(engine.NumSuministros(), QStringLiteral("50"));
    engine.BorraSuministros();
    EXPECT_EQ(engine.NumSuministros(), QStringLiteral("0"));
}

TEST_F(WithDatabase, BorraAsisDeletesTheNormsOfOneBoxOnly) {
    ReturnEngine engine(context());
    for (const char* box : {"539", "540", "124", "132", "154", "157"})
        addNorm(QString::fromLatin1(box), QStringLiteral("1"));
    // Only the rows of box 539 go; the other five boxes keep theirs.
    engine.BorraAsis(QStringLiteral("539"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TMP_F7716NORMAS WHERE casilla = '539'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TMP_F7716NORMAS")), 5);
}

TEST_F(WithDatabase, AFailedDeletionIsReportedAndTheFormGoesOn) {
    auto prompts = std::make_shared<RecordingPrompts>();
    ReturnEngine engine(context(), prompts);
    // Dropping the table makes BorraAsis's delete fail. The engine must not throw, and must report
    // the failure once through the prompts.
    exec(QStringLiteral("DROP TABLE TMP_F7716NORMAS"));
    EXPECT_NO_THROW(engine.BorraAsis(QStringLiteral("539")));
    EXPECT_EQ(prompts->failures.size(), 1u);
}

// PARAM rows are inserted out of order. 044 holds document types, 678 patrimony types and 679
// trust types, and their arguments are stored as text.
TEST_F(WithDatabase, CargarDesFidReadsTheCodeListsInNumericOrder) {
    for (const auto& [numero, argumento, funcion] :
         std::vector<std::tuple<const char*, const char*, const char*>>{
             {"044", "06", "REG. UNICO DE CONTRIBUYENTES"},
             {"044", "01", "DOC. NACIONAL DE IDENTIDAD"},
             {"678", "2", "PATRIMONIO"},
             {"679", "10", "FIDEICOMISO"},
             {"679", "9", "OTRO"}})
        exec(QStringLiteral("INSERT INTO PARAM VALUES (?, ?, ?, '')"),
             {QString::fromLatin1(numero), QString::fromLatin1(argumento), QString::fromUtf8(funcion)});
    ReturnEngine engine(context());
    engine.CargarDesFid();
    const GridTranslations& t = engine.gridTranslations();
    ASSERT_EQ(t.documentTypes.size(), 2u);
    // 01 sorts before 06 although it was inserted after it, and the description is cut to its
    // first 20 characters.
    EXPECT_EQ(t.documentTypes[0].value, 1);
    EXPECT_EQ(t.documentTypes[0].text, QStringLiteral("DOC. NACIONAL DE IDE"));
    EXPECT_EQ(t.documentTypes[1].value, 6);
    ASSERT_EQ(t.trustTypes.size(), 2u);
    // 9 before 10 shows the arguments are ordered as numbers, not as text.
    EXPECT_EQ(t.trustTypes[0].value, 9);
    EXPECT_EQ(t.trustTypes[1].value, 10);
    EXPECT_EQ(t.patrimonyTypes.size(), 1u);
}

TEST_F(WithDatabase, CargaNombreFillsTheDeclarantsNameBoxes) {
    // The row's number matches the context's ruc; the maternal name is NULL and the second given
    // name is empty.
    exec(QStringLiteral("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Apellido_p, Apellido_m, Nombre_1, nombre_2) "
                        "VALUES (6, '10123456789', 'QUISPE', NULL, 'ANA', '')"));
    ReturnEngine engine(context());
    engine.CargaNombre();
    EXPECT_EQ(engine.boxes().text(801), QStringLiteral("QUISPE"));
    // A NULL maternal name leaves 802 blank, and the empty second given name adds no trailing
    // blank to 803.
    EXPECT_EQ(engine.boxes().text(802), QString());
    EXPECT_EQ(engine.boxes().text(803), QStringLiteral("ANA")) << "as the declarant list shows it";

    // An unknown ruc finds no CONT row, so the text already in 801 is left untouched.
    ReturnContext other = context();
    other.ruc = QStringLiteral("10999999999");
    ReturnEngine unknown(other);
    unknown.loadText(801, QStringLiteral("KEPT"));
    unknown.CargaNombre();
    EXPECT_EQ(unknown.boxes().text(801), QStringLiteral("KEPT"));
}

TEST_F(WithDatabase, CargaIdentShowsTheDeclarantByMode) {
    // Mode 1 offers the declarant list and disables the name boxes; mode 2 shows the context's ruc
    // in a read-only field.
    ReturnEngine fresh(context(1));
    fresh.CargaIdent();
    EXPECT_TRUE(fresh.controls().visible(Control::CmbRuc));
    EXPECT_FALSE(fresh.controls().visible(Control::TxtNumRuc));
    EXPECT_FALSE(fresh.boxes().enabled(801));

    ReturnEngine existing(context(2));
    existing.CargaIdent();
    EXPECT_FALSE(existing.controls().visible(Control::CmbRuc));
    EXPECT_TRUE(existing.controls().visible(Control::TxtNumRuc));
    EXPECT_FALSE(existing.controls().enabled(Control::TxtNumRuc));
    EXPECT_EQ(existing.controls().text(Control::TxtNumRuc), QStringLiteral("10123456789"));
}

// A declarant item: number in 13 characters, the name parts each followed by a blank, 100 blanks
// and the three lengths.
QString declarantItem(const QString& ruc, const QString& p, const QString& m, const QString& n) {
    // Each length takes two digits, so PEREZ gives 05 and an empty maternal name gives 00. Names
    // such as DE LA CRUZ and ANA MARIA contain blanks, so splitting on blanks alone could not
    // recover their parts.
    return ruc.leftJustified(13, QLatin1Char(' ')) + p + QLatin1Char(' ') + m + QLatin1Char(' ') + n +
           QLatin1Char(' ') + QString(100, QLatin1Char(' ')) +
           QStringLiteral("%1%2%3")
               .arg(p.size(), 2, 10, QLatin1Char('0'))
               .arg(m.size(), 2, 10, QLatin1Char('0'))
               .arg(n.size(), 2, 10, QLatin1Char('0'));
}

TEST_F(WithDatabase, ChoosingTheDeclarantSplitsTheNameAndFindsAnEarlierReturn) {
    // A stored 2009 return of form 7724 exists only for 10123456789, the number of the second list
    // item.
    exec(QStringLiteral("INSERT INTO CAB (tip_doc_d, DOC_ID_D, PERIODO, FORMULARIO, SEMANA) "
                        "VALUES (6, '10123456789', '2009', '7724', 0)"));
    ReturnEngine engine(context(1));
    // A non-zero value makes it visible whether choosing a declarant resets tab7736.
    engine.controls().setValue(Control::tab7736, 3);
    engine.controls().setItems(Control::CmbRuc,
                               {declarantItem(QStringLiteral("20111111111"), QStringLiteral("PEREZ"),
                                              QString(), QStringLiteral("LUIS")),
                                declarantItem(QStringLiteral("10123456789"), QStringLiteral("DE LA CRUZ"),
                                              QStringLiteral("ROJAS"), QStringLiteral("ANA MARIA"))});
    // The first declarant has no stored return, so tab7736 stays at 3. The empty maternal name
    // still leaves its blank before the comma in nombre.
    engine.chooseItem(Control::CmbRuc, 0);
    EXPECT_EQ(engine.boxes().text(801), QStringLiteral("PEREZ"));
    EXPECT_EQ(engine.boxes().text(802), QString());
    EXPECT_EQ(engine.boxes().text(803), QStringLiteral("LUIS"));
    EXPECT_EQ(engine.context().nombre, QStringLiteral("PEREZ , LUIS"));
    EXPECT_EQ(engine.context().ruc, QStringLiteral("20111111111"));
    EXPECT_EQ(engine.status().numdoc, QStringLiteral("20111111111"));
    EXPECT_EQ(engine.controls()[Control::tab7736].value, 3);

    // The second declarant matches the stored return, which resets tab7736 to 0. razonsocial joins
    // the parts with no gap before the comma.
    engine.chooseItem(Control::CmbRuc, 1);
    EXPECT_EQ(engine.boxes().text(801), QStringLiteral("DE LA CRUZ"));
    EXPECT_EQ(engine.boxes().text(802), QStringLiteral("ROJAS"));
    EXPECT_EQ(engine.boxes().text(803), QStringLiteral("ANA MARIA"));
    EXPECT_EQ(engine.status().razonsocial, QStringLiteral("DE LA CRUZ ROJAS, ANA MARIA"));
    EXPECT_EQ(engine.controls()[Control::tab7736].value, 0);
}

TEST(Identification, ProfessionAndDocumentTypeChoices) {
    ReturnContext context = context2009();
    // Length 11 is returned only for code "6" and 8 for anything else, so the lengths checked
    // below show which code the engine passed.
    context.LongitudDocumento = [](const QString& code) -> std::int16_t { return code == "6" ? 11 : 8; };
    ReturnEngine engine(context);
    engine.controls().setItems(Control::cboProfesion,
                               {QStringLiteral("01    ABOGADO   "), QStringLiteral("02    ARQUITECTO")});
    // The leading code and the padding are stripped from the chosen profession.
    engine.chooseItem(Control::cboProfesion, 1);
    EXPECT_EQ(engine.controls().text(Control::txtProfesion), QStringLiteral("ARQUITECTO"));

    engine.controls().setItems(Control::cmbtipdoc204,
                               {QString(75, QLatin1Char(' ')), QStringLiteral("06  -  RUC")});
    {
        // The load keeps the number read with its type.
        ReturnEngine::LoadScope loading(engine);
        engine.setText(208, QStringLiteral("20100000001"));
        // During a load, choosing RUC keeps the number just set. The resulting 11 shows the code
        // reached LongitudDocumento as "6", without the leading zero of "06".
        engine.chooseItem(Control::cmbtipdoc204, 1);
        EXPECT_EQ(engine.boxes().maxLength(208), 11);
        EXPECT_EQ(engine.boxes().text(208), QStringLiteral("20100000001"));
    }
    // Outside a load, the blank item gives length 8, disables 208 and clears it.
    engine.chooseItem(Control::cmbtipdoc204, 0);
    EXPECT_EQ(engine.boxes().maxLength(208), 8);
    EXPECT_FALSE(engine.boxes().enabled(208));
    EXPECT_EQ(engine.boxes().text(208), QString());
    engine.setText(208, QStringLiteral("X"));
    // Outside a load even a RUC choice clears what was typed before it, so only a load keeps a
    // number across a change of type.
    engine.chooseItem(Control::cmbtipdoc204, 1);
    EXPECT_TRUE(engine.boxes().enabled(208));
    EXPECT_EQ(engine.boxes().text(208), QString());
    EXPECT_EQ(engine.boxes().maxLength(208), 11);
}

TEST(Payment, CalcularImporteTotalAddsTheAmountsToPay) {
    ReturnEngine engine(context2009());
    // typeText acts as user typing, so each change recomputes the payment amount: 1,200, then
    // 1,500, then blank once both 166 and 168 are blank.
    engine.typeText(166, QStringLiteral("1,200"));
    EXPECT_EQ(engine.FormaDePagoZEP1().importe(), QStringLiteral("1,200"));
    engine.typeText(168, QStringLiteral("300"));
    EXPECT_EQ(engine.FormaDePagoZEP1().importe(), QStringLiteral("1,500"));
    engine.typeText(166, QString());
    engine.typeText(168, QString());
    EXPECT_EQ(engine.FormaDePagoZEP1().importe(), QString());
}

TEST_F(WithDatabase, CargarCabLoadsTheStoredPaymentData) {
    // The check number is stored padded with blanks and the check amount unformatted; the DET row
    // stores 598 with the same amount.
    exec(QStringLiteral(
        "INSERT INTO CAB (tip_doc_d, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, bcolibrad, nrocheque, "
        "cheque, efectivo) VALUES (6, '10123456789', '2009', '7724', 0, '011', ' 123 ', '1500', '')"));
    exec(
        QStringLiteral("INSERT INTO DET (tip_doc_d, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, Casilla, I_VALOR) "
                       "VALUES (6, '10123456789', '2009', '7724', 0, '598', '1500')"));
    ReturnEngine engine(context());
    // A dummy method shows whether CargarCab replaces it.
    engine.FormaDePagoZEP1().setFormapago(QStringLiteral("XX"));
    engine.CargarCab();
    // A check row yields method C, the trimmed number 123 and the amount exactly as stored,
    // without a thousands separator.
    EXPECT_EQ(engine.FormaDePagoZEP1().formapago(), QStringLiteral("C"));
    EXPECT_EQ(engine.FormaDePagoZEP1().banco(), QStringLiteral("011"));
    EXPECT_EQ(engine.FormaDePagoZEP1().numcheque(), QStringLiteral("123"));
    EXPECT_EQ(engine.FormaDePagoZEP1().importe(), QStringLiteral("1500"));
    // Typing recomputes the amount, and this time it is formatted as 1,500.
    engine.typeText(168, QStringLiteral("1500"));
    EXPECT_EQ(engine.FormaDePagoZEP1().importe(), QStringLiteral("1,500"));
}

TEST_F(WithDatabase, CargarCabOfACashReturnKeepsNoMethod) {
    // Blank check, 300 in cash and no bank: the method stays as it was, and the amount and bank
    // come back blank.
    exec(QStringLiteral(
        "INSERT INTO CAB (tip_doc_d, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, bcolibrad, nrocheque, "
        "cheque, efectivo) VALUES (6, '10123456789', '2009', '7724', 0, NULL, NULL, ' ', '300')"));
    ReturnEngine engine(context());
    engine.FormaDePagoZEP1().setFormapago(QStringLiteral("XX"));
    engine.CargarCab();
    EXPECT_EQ(engine.FormaDePagoZEP1().formapago(), QStringLiteral("XX"));
    EXPECT_EQ(engine.FormaDePagoZEP1().importe(), QString());
    EXPECT_EQ(engine.FormaDePagoZEP1().banco(), QString());
}

TEST_F(WithDatabase, CargarCabOfASentReturnShowsItsOrderNumber) {
    // Two sent copies of the same return, told apart by CORREL; the first has no order number.
    for (const auto& [correl, norden] : std::vector<std::pair<const char*, QVariant>>{
             {"001", QVariant()}, {"002", QStringLiteral("1234567890")}})
        exec(QStringLiteral(
                 "INSERT INTO HCAB (tip_doc_d, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CORREL, NORDEN) "
                 "VALUES (6, '10123456789', '2009', '7724', 0, ?, ?)"),
             {QString::fromLatin1(correl), norden});
    for (const auto& [correl, shown] :
         std::vector<std::pair<const char*, const char*>>{{"001", "0"}, {"002", "1234567890"}}) {
        ReturnContext c = context();
        // enviada and correl decide which HCAB row CargarCab reads, and a NULL order number is
        // shown as 0.
        c.enviada = true;
        c.correl = QString::fromLatin1(correl);
        ReturnEngine engine(c);
        engine.CargarCab();
        EXPECT_EQ(engine.controls().text(Control::txtOrden), QString::fromLatin1(shown));
    }
}

TEST_F(WithDatabase, AnsweringNoToExemptIncomeClearsItsLinesAnd518Follows) {
    auto prompts = std::make_shared<RecordingPrompts>();
    ReturnEngine engine(context(), prompts);
    { const ReturnEngine::LoadScope loaded(engine); } // the load has ended
    // Norm rows for 539 and 540 stand for data entered in the assistant for box 200.
    addNorm(QStringLiteral("539"), QStringLiteral("1"));
    addNorm(QStringLiteral("540"), QStringLiteral("1"));
    // Choosing index 1 makes 200 an assisted box.
    engine.choose(OptionGroup::optExonera, 1);
    EXPECT_EQ(engine.boxes().state(200), BoxState::Assisted);
    engine.typeText(116, QStringLiteral("1,000"));
    engine.setText(537, QStringLiteral("500"));
    engine.setText(539, QStringLiteral("20"));
    // 1,520 is 116's 1,000 plus 200's 520, and 200 is 537's 500 plus 539's 20.
    ASSERT_EQ(engine.boxes().text(518), QStringLiteral("1,520"));

    // No: the answer goes back to "Si" and nothing is lost.
    engine.choose(OptionGroup::optExonera, 0);
    // With no answer queued the question counts as declined, so the option returns to index 1 and
    // 200 keeps its 520.
    EXPECT_TRUE(engine.controls().isChosen(OptionGroup::optExonera, 1));
    EXPECT_EQ(engine.boxes().text(200), QStringLiteral("520"));
    ASSERT_EQ(prompts->questions.size(), 1u);
    EXPECT_EQ(prompts->questions[0],
              QStringLiteral("Ya ha registrado datos en el asistente de la casilla 200. Si "
                             "cambia se borrará esta información. ¿Esta seguro?"));

    // With yes queued the change goes through. 537 and 200 are cleared, 200 is switched Off, 518
    // falls back to 116's 1,000, and one of the two norm rows is deleted.
    prompts->answers = {true};
    engine.choose(OptionGroup::optExonera, 0);
    EXPECT_EQ(engine.boxes().text(537), QString());
    EXPECT_EQ(engine.boxes().text(200), QString());
    EXPECT_EQ(engine.boxes().state(200), BoxState::Off);
    EXPECT_EQ(engine.boxes().text(518), QStringLiteral("1,000"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TMP_F7716NORMAS")), 1);
}

TEST_F(WithDatabase, AnsweringNoToCoOwnershipDeletesTheCoOwnersAfterTheQuestion) {
    auto prompts = std::make_shared<RecordingPrompts>();
    ReturnEngine engine(context(), prompts);
    { const ReturnEngine::LoadScope loaded(engine); } // the load has ended
    // Planted directly, as if entered earlier.
    addCoOwner(1, QStringLiteral("40000001"));
    engine.choose(OptionGroup::optCondomino, 1);
    EXPECT_TRUE(engine.controls().enabled(Control::cmdCondominio0));
    // Declined: the answer stays at index 1 and the row survives.
    engine.choose(OptionGroup::optCondomino, 0);
    EXPECT_TRUE(engine.controls().isChosen(OptionGroup::optCondomino, 1));
    EXPECT_EQ(engine.NumSuministros(), QStringLiteral("1"));

    prompts->answers = {true};
    // Confirmed: the rows are deleted and the label reads 0 Registro(s). The question is left
    // unanswered and the document frame is disabled.
    engine.choose(OptionGroup::optCondomino, 0);
    EXPECT_EQ(engine.NumSuministros(), QStringLiteral("0"));
    EXPECT_EQ(engine.controls().text(Control::lblNumSum), QStringLiteral("0 Registro(s)"));
    EXPECT_FALSE(engine.controls().chosen(OptionGroup::optCondomino).has_value());
    EXPECT_FALSE(engine.controls().enabled(Control::fraDoc));
}

TEST_F(WithDatabase, LeavingBox102OrBox133OpensOrClosesTheCoOwnershipQuestion) {
    ReturnEngine engine(context());
    std::vector<QString> tables;
    // Records each table the engine reports changing; rows planted through exec are not reported.
    engine.addTableListener([&](const QString& table) { tables.push_back(table); });
    // An amount in 102 opens the co-ownership question and enables its index-1 option.
    engine.typeText(102, QStringLiteral("1,000"));
    engine.leaveBox(102);
    EXPECT_TRUE(engine.controls().enabled(Control::fraCondominios));
    EXPECT_TRUE(engine.controls().option(OptionGroup::optCondomino).enabled[1]);
    engine.controls().setChosen(OptionGroup::optCondomino, 1);

    // Co-owners recorded: emptying the boxes keeps the question as it was.
    addCoOwner(1, QStringLiteral("40000001"));
    engine.typeText(102, QString());
    // Leaving 133 re-evaluates the question as well. With 102 now blank the question stays open,
    // because a co-owner is recorded.
    engine.leaveBox(133);
    EXPECT_TRUE(engine.controls().enabled(Control::fraCondominios));
    EXPECT_TRUE(engine.controls().isChosen(OptionGroup::optCondomino, 1));

    // None recorded: the question is closed and left unanswered.
    engine.BorraSuministros();
    // BorraSuministros reported its change exactly once, and the rows planted through exec
    // reported none.
    EXPECT_EQ(tables, std::vector<QString>{QStringLiteral("TMP_F7716CONDOMI")});
    // With the boxes blank and no co-owners, the question is closed, left unanswered, and its
    // index-0 option disabled.
    engine.leaveBox(102);
    EXPECT_FALSE(engine.controls().enabled(Control::fraCondominios));
    EXPECT_FALSE(engine.controls().chosen(OptionGroup::optCondomino).has_value());
    EXPECT_FALSE(engine.controls().option(OptionGroup::optCondomino).enabled[0]);
}

TEST(LeaveBox, Box107Or108OpensTheFourthCategoryPayersOnlyWithAnAmount) {
    ReturnEngine engine(context2009());
    // 0 counts as no amount, so 215 stays Off. 1,000 in 107 turns 215 to Entered and enables its
    // document-type list.
    engine.typeText(108, QStringLiteral("0"));
    engine.leaveBox(108);
    EXPECT_EQ(engine.boxes().state(215), BoxState::Off);
    engine.typeText(107, QStringLiteral("1,000"));
    engine.leaveBox(107);
    EXPECT_EQ(engine.boxes().state(215), BoxState::Entered);
    EXPECT_TRUE(engine.controls().enabled(Control::cmbtipdoc224));
}

} // namespace
} // namespace returnform
