/*
 * Exercises the ReturnEngine procedures that switch boxes and controls between states, each test
 * on an engine built from context2009. They cover single-box primitives, the two debt columns, the
 * rent, fourth-category, Amazon and declaration-type groups, the paging of the debt frames, the
 * greyed view of a sent return, the restoring of option answers from saved indicator boxes, and
 * option clicks that copy data or prompt. A LoadScope marks a load in progress until its block
 * closes, and several procedures keep texts or choices inside it that they clear outside it.
 * Expected results are checked through box state, text, enabled and lock flags and control
 * properties.
 */
#include "tests/returnform/engine_fixture.h"

#include <gtest/gtest.h>

namespace returnform {
namespace {

using testing::context2009;

// An expected look: the box, its state and its exact text.
struct Look {
    int box;
    BoxState state;
    const char* text;
};

// Enabled must equal "not Off", so each look also pins whether the box can be used. The lock is
// checked only for open boxes.
void expectLooks(const ReturnEngine& engine, const std::vector<Look>& looks) {
    for (const Look& l : looks) {
        EXPECT_EQ(engine.boxes().state(l.box), l.state) << "box " << l.box;
        EXPECT_EQ(engine.boxes().text(l.box), QString::fromUtf8(l.text)) << "box " << l.box;
        const bool off = l.state == BoxState::Off;
        EXPECT_EQ(engine.boxes().enabled(l.box), !off) << "box " << l.box;
        // Computed boxes are not locked as designed; Off set by a procedure is.
        if (!off) {
            EXPECT_FALSE(engine.boxes().locked(l.box)) << "box " << l.box;
        }
    }
}

// Descasilla2 and DescasillaRec with 1 close a box and keep its text, while Descasilla closes it
// and empties it. HabcasillaAsis opens a box as assisted.
TEST(Primitives, PutOneBoxInAState) {
    ReturnEngine engine(context2009());
    testing::load(engine, {{156, "1,000"}, {154, "20"}, {116, "3"}, {144, "4"}});
    engine.Descasilla2(154);
    engine.DescasillaRec(156, 1);
    engine.Descasilla(116);
    engine.HabcasillaAsis(144);
    expectLooks(engine, {{154, BoxState::Off, "20"},
                         {156, BoxState::Off, "1,000"},
                         {116, BoxState::Off, ""},
                         {144, BoxState::Assisted, "4"}});
    for (int n : {154, 156, 116})
        EXPECT_TRUE(engine.boxes().locked(n)) << n;
    // DescasillaRec with 2 empties the already-closed 156, and Habcasilla reopens 154 as entered
    // with its "20" kept.
    engine.DescasillaRec(156, 2);
    engine.Habcasilla(154);
    expectLooks(engine, {{156, BoxState::Off, ""}, {154, BoxState::Entered, "20"}});
}

// One group case: its name, whether the procedure runs inside the LoadScope, the procedure, and
// the looks expected afterwards.
struct GroupCase {
    const char* name;
    bool loading;
    void (*run)(ReturnEngine&);
    std::vector<Look> looks;
};

// Lets gtest name a failing case by its text instead of dumping the struct's bytes.
void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << c.name;
}

class Groups : public ::testing::TestWithParam<GroupCase> {};

// Every box holds an amount first, so what is cleared shows.
TEST_P(Groups, SwitchTheirBoxes) {
    ReturnEngine engine(context2009());
    {
        // The LoadScope covers the setup and, when loading is true, the procedure too; it ends at
        // the closing brace, so the other cases run after the load.
        ReturnEngine::LoadScope loading(engine);
        for (int n : {145, 163, 167, 153, 156, 122, 141, 102, 115})
            engine.setText(n, QStringLiteral("9"));
        // 145 and 163 are computed boxes, closed by design, so they are opened here to show
        // whether a procedure keeps or clears them.
        engine.Habcasilla(145);
        engine.Habcasilla(163);
        if (GetParam().loading)
            GetParam().run(engine);
    }
    if (!GetParam().loading)
        GetParam().run(engine);
    expectLooks(engine, GetParam().looks);
}

constexpr BoxState kOff = BoxState::Off;
constexpr BoxState kEnt = BoxState::Entered;
constexpr BoxState kAsi = BoxState::Assisted;

// DesDeuda clears and closes its column, but inside a load it leaves 145 (column 2) or 163 (column
// 1) open with their text. DesDeuda(1) leaves 167 closed with "9", and DesDeudaRec closes boxes
// but keeps every text. HabDeudaRec(2) gives 115 the look entered only when both income types are
// chosen, and the column numbers 0 and 3 change nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Groups,
    ::testing::Values(
        GroupCase{"DesDeuda(2) while loading keeps 145",
                  true,
                  [](ReturnEngine& e) { e.DesDeuda(2); },
                  {{145, kEnt, "9"}, {122, kOff, ""}, {141, kOff, ""}, {153, kOff, "9"}}},
        GroupCase{"DesDeuda(2) later clears 145",
                  false,
                  [](ReturnEngine& e) { e.DesDeuda(2); },
                  {{145, kOff, ""}, {122, kOff, ""}, {141, kOff, ""}}},
        GroupCase{"DesDeuda(1) while loading keeps 163 and never touches 167",
                  true,
                  [](ReturnEngine& e) { e.DesDeuda(1); },
                  {{163, kEnt, "9"}, {153, kOff, ""}, {156, kOff, ""}, {167, kOff, "9"}}},
        GroupCase{"DesDeudaRec(1) keeps the texts and closes 167",
                  false,
                  [](ReturnEngine& e) {
                      // 167 starts closed by design, so it is opened first to show that
                      // DesDeudaRec(1) closes it again, which DesDeuda(1) does not.
                      e.Habcasilla(167);
                      e.DesDeudaRec(1);
                  },
                  {{163, kOff, "9"}, {153, kOff, "9"}, {156, kOff, "9"}, {167, kOff, "9"}}},
        GroupCase{"DesDeudaRec(2) while loading keeps 145",
                  true,
                  [](ReturnEngine& e) { e.DesDeudaRec(2); },
                  {{145, kEnt, "9"}, {122, kOff, "9"}, {141, kOff, "9"}}},
        GroupCase{"HabDeuda(1)",
                  false,
                  [](ReturnEngine& e) { e.HabDeuda(1); },
                  {{154, kAsi, ""}, {156, kEnt, "9"}, {133, kAsi, ""}, {160, kEnt, ""}, {166, kEnt, ""}}},
        GroupCase{"HabDeuda(2)",
                  false,
                  [](ReturnEngine& e) { e.HabDeuda(2); },
                  {{122, kAsi, "9"}, {132, kAsi, ""}, {140, kEnt, ""}, {168, kEnt, ""}, {141, kOff, "9"}}},
        GroupCase{"HabDeudaRec(1) reopens the capital income",
                  false,
                  [](ReturnEngine& e) { e.HabDeudaRec(1); },
                  {{102, kAsi, "9"}, {151, kAsi, ""}, {156, kEnt, "9"}}},
        GroupCase{"HabDeudaRec(2) without both income types",
                  false,
                  [](ReturnEngine& e) { e.HabDeudaRec(2); },
                  {{107, kAsi, ""}, {115, kAsi, "9"}, {116, kEnt, ""}, {117, kAsi, ""}, {144, kEnt, ""}}},
        GroupCase{"HabDeudaRec(2) with both income types",
                  false,
                  [](ReturnEngine& e) {
                      // setChosen sets the answer directly, with no click run, so only HabDeudaRec
                      // sees the income type 3.
                      e.controls().setChosen(OptionGroup::optTipoRenta, 3);
                      e.HabDeudaRec(2);
                  },
                  {{115, kEnt, "9"}}},
        GroupCase{"an unknown column changes nothing",
                  false,
                  [](ReturnEngine& e) {
                      // 3 and 0 lie outside the columns 1 and 2 the other cases use; all four
                      // calls must leave the setup untouched.
                      e.HabDeuda(3);
                      e.DesDeuda(0);
                      e.DesDeudaRec(3);
                      e.HabDeudaRec(0);
                  },
                  {{145, kEnt, "9"}, {153, kOff, "9"}, {122, kAsi, "9"}}}));

// Inside a load HabAlquiler keeps the chosen document type. After the load it resets the type to
// no selection, enables the combo and opens 208 as entered.
TEST(Groups, HabAlquilerKeepsTheLoadedDocumentTypesAndEmptiesThemLater) {
    ReturnEngine engine(context2009());
    const QStringList items{QStringLiteral("01  -  DNI"), QStringLiteral("06  -  RUC")};
    engine.controls().setItems(Control::cmbtipdoc204, items);
    {
        ReturnEngine::LoadScope loading(engine);
        engine.controls().setListIndex(Control::cmbtipdoc204, 1);
        engine.HabAlquiler();
        EXPECT_EQ(engine.controls().text(Control::cmbtipdoc204), items[1]);
    }
    engine.HabAlquiler();
    EXPECT_EQ(engine.controls()[Control::cmbtipdoc204].listIndex, -1);
    EXPECT_TRUE(engine.controls().enabled(Control::cmbtipdoc204));
    EXPECT_EQ(engine.boxes().state(208), BoxState::Entered);

    // DesAlquiler empties and closes the amounts, drops the type's selection, and disables and
    // greys its combo.
    engine.setText(212, QStringLiteral("1,000"));
    engine.controls().setListIndex(Control::cmbtipdoc204, 0);
    engine.DesAlquiler();
    EXPECT_EQ(engine.boxes().text(212), QString());
    EXPECT_EQ(engine.boxes().state(212), BoxState::Off);
    EXPECT_EQ(engine.controls()[Control::cmbtipdoc204].listIndex, -1);
    EXPECT_FALSE(engine.controls().enabled(Control::cmbtipdoc204));
    EXPECT_EQ(engine.controls()[Control::cmbtipdoc204].backColor, colour::kGrey);
}

// Answering the rent question "Si" empties the landlords' document types; each emptied choice is
// a change of selection, whose click clears and closes the type's number box.
TEST(Groups, AnsweringRentSiAgainEmptiesTheLandlordNumbersWithTheirTypes) {
    // Each list starts with a 75-space blank item, so index 1 is the first real type.
    ReturnEngine engine(context2009());
    for (Control c : {Control::cmbtipdoc204, Control::cmbtipdoc205, Control::cmbtipdoc206})
        engine.controls().setItems(
            c, {QString(75, u' '), QStringLiteral("01  -  DNI"), QStringLiteral("06  -  RUC")});
    engine.choose(OptionGroup::optInmueble, 1);
    engine.chooseItem(Control::cmbtipdoc204, 1);
    engine.typeText(208, QStringLiteral("12345678"));
    engine.typeText(819, QStringLiteral("LUIS TORRES"));
    engine.typeText(212, QStringLiteral("1000"));
    engine.leaveBox(212);
    ASSERT_EQ(engine.boxes().text(208), QStringLiteral("12345678"));

    // Choosing the same answer again still runs its procedure. The emptied type clears and closes
    // its number box 208, while the name 819 and the amount 212 keep their texts, the amount in
    // the display form it took when left.
    engine.choose(OptionGroup::optInmueble, 1);
    EXPECT_EQ(engine.controls()[Control::cmbtipdoc204].listIndex, -1);
    EXPECT_EQ(engine.boxes().text(208), QString());
    EXPECT_FALSE(engine.boxes().enabled(208)) << "the number waits for its type";
    EXPECT_EQ(engine.boxes().text(819), QStringLiteral("LUIS TORRES"));
    EXPECT_EQ(engine.boxes().text(212), QStringLiteral("1,000"));

    // Choosing a type again reopens its number box.
    engine.chooseItem(Control::cmbtipdoc204, 2);
    EXPECT_TRUE(engine.boxes().enabled(208));
}

// The fourth-category group opens its boxes and type combos and clears them when switched off. The
// Amazon group enables its frame and opens its boxes as entered, and switching it off disables the
// frame and closes its name boxes.
TEST(Groups, TheFourthCategoryAndAmazonGroups) {
    ReturnEngine engine(context2009());
    engine.HabCuarta();
    EXPECT_EQ(engine.boxes().state(215), BoxState::Entered);
    EXPECT_TRUE(engine.controls().enabled(Control::cmbtipdoc227));
    engine.setText(220, QStringLiteral("5"));
    engine.DesCuarta();
    EXPECT_EQ(engine.boxes().text(220), QString());
    EXPECT_EQ(engine.boxes().state(223), BoxState::Off);
    EXPECT_FALSE(engine.controls().enabled(Control::cmbtipdoc224));

    engine.HabAmazonia();
    EXPECT_TRUE(engine.controls().enabled(Control::fraAmazonia));
    EXPECT_EQ(engine.boxes().state(232), BoxState::Entered);
    engine.DesAmazonia();
    EXPECT_FALSE(engine.controls().enabled(Control::fraAmazonia));
    EXPECT_EQ(engine.boxes().state(817), BoxState::Off);
}

// DesTipDec leaves optPor with no answer at all, not just an unchosen button, and disables its
// frame.
TEST(Groups, DesTipDecLeavesNoDeclarationTypeChosen) {
    ReturnEngine engine(context2009());
    engine.controls().setChosen(OptionGroup::optPor, 2);
    engine.DesTipDec();
    EXPECT_FALSE(engine.controls().chosen(OptionGroup::optPor).has_value());
    EXPECT_FALSE(engine.controls().enabled(Control::fraTipo));
    engine.HabTipDec();
    EXPECT_TRUE(engine.controls().enabled(Control::fraTipo));
}

// Arregla(2) shows only the third frame and Arregla(1) the first two. Any other page, such as 0 or
// 3, shows the first frame and hides the third, as page 1 does.
TEST(Arregla, PagesTheDebtFrames) {
    ReturnEngine engine(context2009());
    const FormControls& c = engine.controls();
    engine.Arregla(2);
    EXPECT_FALSE(c.visible(Control::fraDeuda1));
    EXPECT_FALSE(c.visible(Control::fraDeuda2));
    EXPECT_TRUE(c.visible(Control::fraDeuda3));
    engine.Arregla(1);
    EXPECT_TRUE(c.visible(Control::fraDeuda1));
    EXPECT_TRUE(c.visible(Control::fraDeuda2));
    EXPECT_FALSE(c.visible(Control::fraDeuda3));
    for (int page : {0, 3}) {
        engine.Arregla(page);
        EXPECT_TRUE(c.visible(Control::fraDeuda1)) << page;
        EXPECT_FALSE(c.visible(Control::fraDeuda3)) << page;
    }
}

// For income types 2 and 3 of a sent return, DesTodo puts typed boxes such as 116 and 811 in
// SentView and disables them. The detail box 107 stays assisted and usable, and 115 stays assisted
// only for type 2. Payment is off ("False"), the second and third general buttons stay enabled,
// and only the income-type option keeps its second button enabled.
TEST(DesTodo, GreysTheSentReturnButKeepsTheDetailBoxes) {
    for (const int tipo : {2, 3}) {
        ReturnContext context = context2009();
        context.enviada = true;
        ReturnEngine engine(context);
        {
            ReturnEngine::LoadScope loading(engine);
            engine.choose(OptionGroup::optTipoRenta, tipo);
            engine.DesTodo();
        }
        EXPECT_EQ(engine.boxes().state(116), BoxState::SentView);
        EXPECT_FALSE(engine.boxes().enabled(116));
        EXPECT_EQ(engine.boxes().state(107), BoxState::Assisted);
        EXPECT_TRUE(engine.boxes().enabled(107));
        EXPECT_EQ(engine.boxes().state(811), BoxState::SentView);
        EXPECT_EQ(engine.boxes().state(115), tipo == 2 ? BoxState::Assisted : BoxState::SentView) << tipo;
        EXPECT_EQ(engine.FormaDePagoZEP1().habilitado(), QStringLiteral("False"));
        EXPECT_FALSE(engine.FormaDePagoZEP1().isHabilitado());
        EXPECT_FALSE(engine.controls().enabled(Control::Cmdgeneral0));
        EXPECT_TRUE(engine.controls().enabled(Control::Cmdgeneral1));
        EXPECT_TRUE(engine.controls().enabled(Control::Cmdgeneral2));
        EXPECT_TRUE(engine.controls().visible(Control::txtOrden));
        EXPECT_FALSE(engine.controls().option(OptionGroup::optExonera).enabled[1]);
        EXPECT_TRUE(engine.controls().option(OptionGroup::optTipoRenta).enabled[1]);
    }
}

// With recupera also set, and outside a load, DesTodo further hides CmbRuc and disables the second
// general button and txtVerifica, so saving is off. txtOrden is greyed.
TEST(DesTodo, DuringARecoveryAlsoHidesTheDeclarantAndStopsSaving) {
    ReturnContext context = context2009();
    context.enviada = true;
    context.recupera = true;
    ReturnEngine engine(context);
    engine.DesTodo();
    EXPECT_FALSE(engine.controls().visible(Control::CmbRuc));
    EXPECT_FALSE(engine.controls().enabled(Control::Cmdgeneral1));
    EXPECT_FALSE(engine.controls().enabled(Control::txtVerifica));
    EXPECT_EQ(engine.controls()[Control::txtOrden].backColor, colour::kGrey);
}

// One saved indicator: the box code as text, its saved value, the option group to look at, and the
// button expected chosen, or none.
struct IndicatorCase {
    const char* box;
    const char* value;
    OptionGroup group;
    std::optional<int> chosen;
};

class ActivaBotonesFormTest : public ::testing::TestWithParam<IndicatorCase> {};

// The restore runs inside a LoadScope, as it would when reading a saved return.
TEST_P(ActivaBotonesFormTest, RestoresTheAnswer) {
    ReturnEngine engine(context2009());
    ReturnEngine::LoadScope loading(engine);
    engine.ActivaBotonesForm(QString::fromUtf8(GetParam().box), QString::fromUtf8(GetParam().value));
    EXPECT_EQ(engine.controls().chosen(GetParam().group), GetParam().chosen);
}

// "01" and "1" both choose button 1, so the value is read as a number. Codes 873 and 260 leave the
// looked-at group unchosen, and 171 with "0" chooses no income type.
INSTANTIATE_TEST_SUITE_P(Cases, ActivaBotonesFormTest,
                         ::testing::Values(IndicatorCase{"871", "01", OptionGroup::OptRectifica, 1},
                                           IndicatorCase{"871", "0", OptionGroup::OptRectifica, 0},
                                           IndicatorCase{"027", "1", OptionGroup::optInmueble, 1},
                                           IndicatorCase{"027", "2", OptionGroup::optInmueble, 2},
                                           IndicatorCase{"552", "2", OptionGroup::optPor, 2},
                                           IndicatorCase{"554", "0", OptionGroup::optSom, 0},
                                           IndicatorCase{"559", "1", OptionGroup::optCondomino, 1},
                                           IndicatorCase{"560", "1", OptionGroup::optExonera, 1},
                                           IndicatorCase{"561", "1", OptionGroup::optInafecta, 1},
                                           IndicatorCase{"171", "3", OptionGroup::optTipoRenta, 3},
                                           IndicatorCase{"873", "1", OptionGroup::OptRectifica, std::nullopt},
                                           IndicatorCase{"260", "1", OptionGroup::optSom, std::nullopt},
                                           // Values that name no option are passed over.
                                           IndicatorCase{"559", "5", OptionGroup::optCondomino, std::nullopt},
                                           IndicatorCase{"559", "", OptionGroup::optCondomino, std::nullopt},
                                           IndicatorCase{"171", "0", OptionGroup::optTipoRenta,
                                                         std::nullopt}));

// Value 1 chooses the first answer and disables FraLegal. Value 2 chooses the second answer, yet
// in the second engine FraLegal, disabled beforehand, is still disabled after the restore inside
// the load.
TEST(ActivaBotonesForm, WhoFilesRestoresTheLegalFrame) {
    ReturnEngine engine(context2009());
    ReturnEngine::LoadScope loading(engine);
    engine.ActivaBotonesForm(QStringLiteral("556"), QStringLiteral("1"));
    EXPECT_TRUE(engine.controls().isChosen(OptionGroup::OptElabora, 1));
    EXPECT_FALSE(engine.controls().enabled(Control::FraLegal));

    ReturnEngine other(context2009());
    ReturnEngine::LoadScope otherLoading(other);
    other.controls().setEnabled(Control::FraLegal, false);
    other.ActivaBotonesForm(QStringLiteral("556"), QStringLiteral("2"));
    EXPECT_TRUE(other.controls().isChosen(OptionGroup::OptElabora, 2));
    EXPECT_FALSE(other.controls().enabled(Control::FraLegal));
}

// Restoring income type 2 after the rectification answer 0 enables only the second tab, closes
// 154, opens 122 and 125 as assisted and moves 167 to the Trabajo column. The engine then reports
// the type as "2".
TEST(ActivaBotonesForm, TheIncomeTypeAppliesItsGroups) {
    ReturnEngine engine(context2009());
    ReturnEngine::LoadScope loading(engine);
    engine.ActivaBotonesForm(QStringLiteral("871"), QStringLiteral("0"));
    engine.ActivaBotonesForm(QStringLiteral("171"), QStringLiteral("2"));
    EXPECT_FALSE(engine.controls().enabled(Control::tab7736Tab1));
    EXPECT_TRUE(engine.controls().enabled(Control::tab7736Tab2));
    EXPECT_EQ(engine.boxes().state(154), BoxState::Off);
    EXPECT_EQ(engine.boxes().state(122), BoxState::Assisted);
    EXPECT_EQ(engine.boxes().state(125), BoxState::Assisted);
    EXPECT_EQ(engine.boxes().column(167), Column::Trabajo);
    EXPECT_EQ(engine.tipoRenta(), QStringLiteral("2"));
}

} // namespace
} // namespace returnform

namespace returnform {
namespace {

// The length lookup returns 11 for code "6" and 8 for any other code. The empty scope ends the
// load before the clicks, so choosing answer 1 copies the declarant's names and ruc, selects RUC
// and sets box 302 to length 11.
TEST(Options, WhoFilesCopiesTheDeclarantOrClearsTheRepresentative) {
    ReturnContext context = testing::context2009();
    context.ruc = QStringLiteral("10123456789");
    context.LongitudDocumento = [](const QString& code) -> std::int16_t { return code == "6" ? 11 : 8; };
    ReturnEngine engine(context);
    engine.controls().setItems(
        Control::cmbtipdoc301,
        {QStringLiteral("01  -  DNI"), QStringLiteral("06  -  RUC"), QStringLiteral("07  -  PAS")});
    testing::load(engine, {{801, "QUISPE"}, {802, "ROJAS"}, {803, "ANA"}});
    { const ReturnEngine::LoadScope loaded(engine); } // the load has ended
    engine.choose(OptionGroup::OptElabora, 1);
    EXPECT_FALSE(engine.controls().enabled(Control::FraLegal));
    EXPECT_EQ(engine.boxes().text(811), QStringLiteral("QUISPE"));
    EXPECT_EQ(engine.boxes().text(813), QStringLiteral("ANA"));
    EXPECT_EQ(engine.controls()[Control::cmbtipdoc301].listIndex, 1);
    EXPECT_EQ(engine.boxes().maxLength(302), 11);
    EXPECT_EQ(engine.boxes().text(302), QStringLiteral("10123456789"));

    // Answer 2 empties the representative's boxes and type and reopens FraLegal. The emptied
    // type's click also brings 302 back to the default length 8.
    engine.choose(OptionGroup::OptElabora, 2);
    EXPECT_TRUE(engine.controls().enabled(Control::FraLegal));
    for (int n : {811, 812, 813, 302})
        EXPECT_EQ(engine.boxes().text(n), QString()) << n;
    EXPECT_EQ(engine.controls()[Control::cmbtipdoc301].listIndex, -1);
    EXPECT_FALSE(engine.boxes().enabled(302)) << "the emptied type's click closes its number";
    EXPECT_EQ(engine.boxes().maxLength(302), 8);
}

// With operacion 2 and no income type chosen, choosing optSom 1 is refused: no answer stays, the
// fourth general button stays disabled and a prompt asks for the type. optSom 0 is accepted and
// enables that button, and after income type 3 optSom 1 is accepted too.
TEST(Options, TheIncomeTypeIsToldOnceLoadedAndTheCustomFileNeedsIt) {
    auto prompts = std::make_shared<testing::RecordingPrompts>();
    ReturnContext context = testing::context2009();
    context.operacion = 2;
    ReturnEngine engine(context, prompts);
    { const ReturnEngine::LoadScope loaded(engine); } // the load has ended
    engine.choose(OptionGroup::optSom, 1);
    EXPECT_FALSE(engine.controls().chosen(OptionGroup::optSom).has_value());
    EXPECT_FALSE(engine.controls().enabled(Control::Cmdgeneral3));
    engine.choose(OptionGroup::optSom, 0);
    EXPECT_TRUE(engine.controls().enabled(Control::Cmdgeneral3));
    engine.choose(OptionGroup::optTipoRenta, 3);
    engine.choose(OptionGroup::optSom, 1);
    EXPECT_TRUE(engine.controls().isChosen(OptionGroup::optSom, 1));
    // Three prompts in all; only the first, asking for the income type, and the third, warning
    // that the type cannot be changed later, are pinned.
    ASSERT_EQ(prompts->messages.size(), 3u);
    EXPECT_EQ(
        prompts->messages[0],
        QStringLiteral("Indique el tipo de renta (s) a declarar (dato ubicado en el rubro Identificación)"));
    EXPECT_EQ(prompts->messages[2], QStringLiteral("El Tipo de Renta seleccionado no podrá ser cambiado "
                                                   "posteriormente en esta declaración, verifique"));
    EXPECT_EQ(engine.boxes().state(156), BoxState::Off);
    EXPECT_EQ(engine.boxes().state(125), BoxState::Assisted);
}

} // namespace
} // namespace returnform
