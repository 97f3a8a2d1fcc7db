/*
 * Checks the recalculation rules of ReturnEngine on a 2009 context with no database. RuleTable
 * cases fill boxes inside a LoadScope, where no rule runs, then type one box and compare the
 * expected texts and states. The same cases also check, by comparing a Snapshot of every catalogue
 * box, that while loading or with a sent return only the typed box changes. The remaining tests
 * cover the change counters of 200 and 201 under focus and keystrokes, the order of procedures in
 * the rule table, the plain-then-formatted writes of computed boxes, and that blanking an income
 * type ends the same in any order.
 */
#include "returnform/recalculation.h"
#include "tests/returnform/engine_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <span>
#include <tuple>
#include <vector>

namespace returnform {
namespace {

using testing::BoxText;
using testing::context2009;

// The state one box must have after the change.
struct BoxStateIs {
    int box;
    BoxState state;
};

// One typed change, with the boxes set while loading, the box typed, and the texts and states that
// must follow.
struct RuleCase {
    const char* name;
    std::vector<BoxText> loaded; // put in by the load, before the change
    BoxText typed;
    std::vector<BoxText> texts;
    std::vector<BoxStateIs> states;
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

// Short names for the two states the cases expect.
constexpr BoxState kOff = BoxState::Off;
constexpr BoxState kEntered = BoxState::Entered;

// Everything the window shows of every box.
using Snapshot = std::map<int, std::tuple<QString, BoxState, bool, bool>>;

// Reads text, state, enabled and locked for each catalogue box, in that tuple order. Two snapshots
// therefore differ on any side effect of a change.
Snapshot snapshot(const ReturnEngine& engine) {
    Snapshot s;
    for (const BoxInfo& d : boxCatalogue())
        s[d.number] = {engine.boxes().text(d.number), engine.boxes().state(d.number),
                       engine.boxes().enabled(d.number), engine.boxes().locked(d.number)};
    return s;
}

class RuleTable : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleTable, ATypedChangeReachesItsBoxes) {
    // The load scope ends before the typed change. Loaded values are in place without having run
    // their rules, so only the typed box's rule runs.
    ReturnEngine engine(context2009());
    {
        ReturnEngine::LoadScope loading(engine);
        for (const BoxText& in : GetParam().loaded)
            engine.setText(in.box, QString::fromUtf8(in.text));
    }
    engine.typeText(GetParam().typed.box, QString::fromUtf8(GetParam().typed.text));
    for (const BoxText& out : GetParam().texts)
        EXPECT_EQ(engine.boxes().text(out.box), QString::fromUtf8(out.text)) << "box " << out.box;
    for (const BoxStateIs& out : GetParam().states)
        EXPECT_EQ(engine.boxes().state(out.box), out.state) << "box " << out.box;
    // Any typed change marks the return modified, including a box without a rule.
    EXPECT_TRUE(engine.modificado());
}

// While loading, and for a sent return, the same change alters its own box and nothing else.
TEST_P(RuleTable, TheSameChangeWhileLoadingOrInTheSentViewTouchesNothingElse) {
    // Loading is checked inside the scope with an ordinary context. The sent view is checked after
    // the scope closes, so the sent flag alone must stop the rules.
    for (const bool sent : {false, true}) {
        ReturnContext context = context2009();
        context.enviada = sent;
        ReturnEngine engine(context);
        auto changeAlone = [&] {
            // The expected picture is the current one with only the typed text replaced. The
            // state, enabled and locked flags of every box must stay as they were.
            Snapshot expected = snapshot(engine);
            std::get<0>(expected[GetParam().typed.box]) = QString::fromUtf8(GetParam().typed.text);
            engine.typeText(GetParam().typed.box, QString::fromUtf8(GetParam().typed.text));
            EXPECT_EQ(snapshot(engine), expected) << (sent ? "sent view" : "loading");
        };
        {
            ReturnEngine::LoadScope loading(engine);
            for (const BoxText& in : GetParam().loaded)
                engine.setText(in.box, QString::fromUtf8(in.text));
            if (!sent)
                changeAlone();
        }
        if (sent)
            changeAlone();
    }
}

// Work column: 100,000 in 107 gives a deduction of 20,000, leaving 80,000 in 508 to 510. 511 takes
// 24,850, leaving 55,150, and 120 is 15% of that, 8,272.5, shown as 8,273. Capital column: 10,000
// in 100 loses 2,000, leaving 8,000, and 153 is 500. 3,000 in 125 against 1,000 in 158 gives
// (2,000) in 141 and 0 in 142, and it closes 145. In the last case, the 116 loaded as 1 adds
// nothing to 518, because loading ran no rule.
INSTANTIATE_TEST_SUITE_P(
    Cases, RuleTable,
    ::testing::Values(
        RuleCase{"100 runs the capital column",
                 {},
                 {100, "10000"},
                 {{501, "10,000"},
                  {502, "(2,000)"},
                  {503, "8,000"},
                  {515, "8,000"},
                  {153, "500"},
                  {155, "500"},
                  {159, "0"},
                  {161, "500"},
                  {164, "500"}},
                 {{160, kOff}, {163, kEntered}}},
        RuleCase{"102 runs the capital column",
                 {{100, "1,000"}},
                 {102, "1,000"},
                 {{501, "2,000"}, {502, "(400)"}, {503, "1,600"}, {515, "1,600"}, {153, "100"}, {164, "100"}},
                 {}},
        RuleCase{"107 runs the work column",
                 {},
                 {107, "100000"},
                 {{507, "(20,000)"},
                  {508, "80,000"},
                  {509, "80,000"},
                  {510, "80,000"},
                  {511, "(24,850)"},
                  {512, "55,150"},
                  {513, "55,150"},
                  {517, "55,150"},
                  {120, "8,273"},
                  {158, "8,273"},
                  {141, "0"},
                  {142, "8,273"},
                  {146, "8,273"}},
                 {{140, kOff}, {145, kEntered}}},
        RuleCase{"108 from 509 on",
                 {},
                 {108, "2,500"},
                 {{507, ""},
                  {509, "2,500"},
                  {510, "2,500"},
                  {511, "(2,500)"},
                  {512, "0"},
                  {513, "0"},
                  {517, "0"},
                  {120, "0"},
                  {158, "0"},
                  {141, "0"},
                  {142, "0"},
                  {146, "0"}},
                 {{145, kOff}, {140, kOff}}},
        RuleCase{"111 as 107",
                 {{509, "10,000"}},
                 {111, "50,000"},
                 {{507, ""}, {508, ""}, {509, ""}, {510, "50,000"}, {511, "(24,850)"}, {512, "25,150"}},
                 {}},
        RuleCase{
            "519 from 513 on",
            {{512, "10,000"}},
            {519, "1,000"},
            {{513, "9,000"}, {517, "9,000"}, {120, "1,350"}, {158, "1,350"}, {142, "1,350"}, {146, "1,350"}},
            {}},
        RuleCase{"522 from 513 on", {{512, "10,000"}}, {522, "(500)"}, {{513, "9,500"}, {517, "9,500"}}, {}},
        RuleCase{"115 from 517 on",
                 {{513, "10,000"}},
                 {115, "2,000"},
                 {{517, "8,000"}, {120, "1,200"}, {146, "1,200"}},
                 {}},
        RuleCase{"116 also updates 518",
                 {{203, "500"}},
                 {116, "10,000"},
                 {{517, "10,000"}, {518, "10,500"}, {120, "1,500"}, {142, "1,500"}},
                 {}},
        RuleCase{"118 updates 518", {}, {118, "700"}, {{518, "700"}, {517, ""}}, {}},
        RuleCase{
            "117 opens the Amazon boxes", {}, {117, "100"}, {{517, ""}}, {{229, kEntered}, {817, kEntered}}},
        RuleCase{"117 at 0 closes and clears them",
                 {{229, "20100000001"}, {231, "5,000"}},
                 {117, "0"},
                 {{229, ""}, {231, ""}},
                 {{229, kOff}, {232, kOff}}},
        RuleCase{
            "517 runs the tax", {}, {517, "50,000"}, {{120, "7,500"}, {158, "7,500"}, {146, "7,500"}}, {}},
        RuleCase{"120 runs the subtotal and the balance",
                 {{125, "1,000"}},
                 {120, "7,500"},
                 {{158, "7,500"}, {141, "0"}, {142, "6,500"}, {146, "6,500"}},
                 {{140, kOff}}},
        RuleCase{"122 runs the subtotal",
                 {{120, "7,500"}},
                 {122, "500"},
                 {{158, "7,000"}, {141, "0"}, {142, "7,000"}, {146, "7,000"}},
                 {}},
        RuleCase{"125 turns the balance in the taxpayer's favour",
                 {{158, "1,000"}, {145, "30"}},
                 {125, "3,000"},
                 {{141, "(2,000)"}, {142, "0"}, {146, "0"}, {145, ""}},
                 {{140, kEntered}, {145, kOff}}},
        RuleCase{"131 runs the balance", {{158, "1,000"}}, {131, "400"}, {{142, "600"}, {146, "600"}}, {}},
        RuleCase{"144 runs 146", {{142, "1,000"}}, {144, "100"}, {{146, "900"}}, {}},
        RuleCase{"145 runs 146", {{142, "1,000"}}, {145, "50"}, {{146, "1,050"}}, {}},
        RuleCase{"141 above 0 closes 145", {{145, "9"}}, {141, "(5)"}, {{145, ""}}, {{145, kOff}}},
        RuleCase{
            "141 and 142 at 0 close 145", {{145, "9"}, {142, "0"}}, {141, "0"}, {{145, ""}}, {{145, kOff}}},
        RuleCase{"142 above 0 opens 145", {}, {142, "1,000"}, {{146, "1,000"}}, {{145, kEntered}}},
        RuleCase{"151 from 515 on",
                 {{503, "5,000"}},
                 {151, "1,000"},
                 {{515, "4,000"}, {153, "250"}, {155, "250"}, {159, "0"}, {161, "250"}, {164, "250"}},
                 {{160, kOff}, {163, kEntered}}},
        RuleCase{"515 runs 153 only", {{155, "7"}}, {515, "1,600"}, {{153, "100"}, {155, "7"}}, {}},
        RuleCase{
            "154 from 155 on", {{153, "500"}}, {154, "100"}, {{155, "400"}, {161, "400"}, {164, "400"}}, {}},
        RuleCase{"156 turns the capital balance in the taxpayer's favour",
                 {{155, "400"}, {163, "5"}},
                 {156, "1,000"},
                 {{159, "(600)"}, {161, "0"}, {164, "0"}, {163, ""}},
                 {{160, kEntered}, {163, kOff}}},
        RuleCase{
            "133 runs the capital balance", {{155, "400"}}, {133, "100"}, {{161, "300"}, {164, "300"}}, {}},
        RuleCase{"157 runs the capital balance", {{155, "400"}}, {157, "(100)"}, {{161, "300"}}, {}},
        RuleCase{"159 above 0 closes 163", {{163, "5"}}, {159, "(1)"}, {{163, ""}}, {{163, kOff}}},
        RuleCase{"161 above 0 opens 163", {}, {161, "300"}, {{164, "300"}}, {{163, kEntered}}},
        RuleCase{"162 runs 164", {{161, "300"}}, {162, "100"}, {{164, "200"}}, {}},
        RuleCase{"163 runs 164", {{161, "300"}}, {163, "20"}, {{164, "320"}}, {}},
        RuleCase{"203 runs 518", {{116, "100"}}, {203, "1,000"}, {{518, "1,100"}}, {}},
        RuleCase{
            "an exempt line runs 200 and 518", {{536, "50"}}, {535, "100"}, {{200, "150"}, {518, "150"}}, {}},
        RuleCase{
            "a non-taxable line runs 201 and 518", {}, {540, "5"}, {{201, "5"}, {518, "5"}, {200, ""}}, {}},
        RuleCase{"200 written first recomputes itself from its lines",
                 {{535, "100"}},
                 {200, "999"},
                 {{200, "100"}, {518, "100"}},
                 {}},
        RuleCase{"201 written first recomputes itself from its lines",
                 {{530, "40"}},
                 {201, "999"},
                 {{201, "40"}, {518, "40"}},
                 {}},
        RuleCase{"a box without a rule", {{116, "1"}}, {212, "1,000"}, {{518, ""}, {517, ""}}, {}}));

TEST(Recalculation, Box200WrittenLaterInARunIsKeptButStillCountsIn518) {
    ReturnEngine engine(context2009());
    engine.focusBox(116);
    engine.setText(535, QStringLiteral("100")); // the first change since the focus
    engine.setText(200, QStringLiteral("250")); // a later change: not recomputed
    EXPECT_EQ(engine.boxes().text(200), QStringLiteral("250"));
    // 518 is summed from what 200 holds, not from 200's lines.
    EXPECT_EQ(engine.boxes().text(518), QStringLiteral("250"));
}

// The window sends every keystroke as an edit: a keystroke is no new focus, so the counters go
// on from the real focus.
TEST(Recalculation, KeystrokesAfterTheFocusDoNotResetTheChangeCounters) {
    ReturnEngine engine(context2009());
    engine.focusBox(116);
    engine.editText(116, QStringLiteral("5"));
    // Each keystroke raises the counter, because editText does not reset it the way focusBox does.
    const int afterFirstKey = engine.iCambios200();
    engine.editText(116, QStringLiteral("55"));
    EXPECT_GT(engine.iCambios200(), afterFirstKey);
    EXPECT_EQ(engine.boxes().text(116), QStringLiteral("55"));
}

TEST(Recalculation, TheChangeCountersAreResetByAFocusAndByTheirOwnRecomputation) {
    ReturnEngine engine(context2009());
    engine.typeText(116, QStringLiteral("5"));
    // A single typed value already moves the counter past 1.
    EXPECT_GT(engine.iCambios200(), 1);
    // A focus on any box resets both counters.
    engine.focusBox(107);
    EXPECT_EQ(engine.iCambios200(), 0);
    EXPECT_EQ(engine.iCambios201(), 0);
    engine.typeText(201, QStringLiteral("7"));
    // 201 recomputed itself (blank: no lines); its counter went back to 0, the other did not.
    EXPECT_EQ(engine.boxes().text(201), QString());
    EXPECT_EQ(engine.iCambios201(), 0);
    EXPECT_GT(engine.iCambios200(), 0);
}

// CTest runs each test in a process of its own: this one reads the table first, as a program that
// asks for one rule and nothing else does.
TEST(Recalculation, TheRuleOfABoxListsItsProceduresInOrder) {
    using enum Step;
    // Copies the rule's span into a vector so that whole sequences can be compared.
    const auto rule = [](int n) {
        const std::span<const Step> steps = recalculationRule(n);
        return std::vector<Step>(steps.begin(), steps.end());
    };
    // 100 runs the capital column top to bottom, 142 runs 146 before the interest check, and 200
    // recomputes itself before 518.
    EXPECT_EQ(rule(100), (std::vector{C501, C502, C503, C515, C153, C155, C159161, C164}));
    EXPECT_EQ(rule(142), (std::vector{C146, Interest142}));
    EXPECT_EQ(rule(200), (std::vector{Self200, C518}));
    EXPECT_EQ(rule(540), (std::vector{C201}));
    EXPECT_TRUE(rule(212).empty());
    // Numbers outside 0 to kMaxBoxNumber give an empty rule.
    EXPECT_TRUE(rule(-1).empty());
    EXPECT_TRUE(rule(kMaxBoxNumber + 1).empty());
}

// A computed box is written plain, then formatted: both writes are changes, so box 142 recomputed
// to the amount it already shows still runs its rule, which opens the interest box 145.
TEST(Recalculation, ABalanceRecomputedToTheSameAmountStillOpensTheInterestBox) {
    ReturnEngine engine(context2009());
    // With rectification option 1 and income option 2, 107 of 100,000 gives 142 of 8,273 and opens
    // 145.
    engine.choose(OptionGroup::OptRectifica, 1);
    engine.choose(OptionGroup::optTipoRenta, 2);
    engine.setText(107, QStringLiteral("100,000"));
    ASSERT_EQ(engine.boxes().text(142), QStringLiteral("8,273"));
    ASSERT_EQ(engine.boxes().state(145), BoxState::Entered);
    engine.choose(OptionGroup::optTipoRenta, 1); // closes the work column, keeping its amounts
    engine.choose(OptionGroup::optTipoRenta, 3); // reopens it, but not the interest box
    ASSERT_EQ(engine.boxes().state(145), BoxState::Off);

    // Writing 0 in 124 recomputes 142 to the amount it already shows. Its rule still runs and
    // opens 145 again, unlocked.
    engine.setText(124, QStringLiteral("0"));
    EXPECT_EQ(engine.boxes().text(142), QStringLiteral("8,273"));
    EXPECT_EQ(engine.boxes().state(145), BoxState::Entered);
    EXPECT_FALSE(engine.boxes().locked(145));
    engine.typeText(145, QStringLiteral("50"));
    EXPECT_EQ(engine.boxes().text(145), QStringLiteral("50"));
    // 146 adds the 50 of interest: 8,273 + 50 = 8,323.
    EXPECT_EQ(engine.boxes().text(146), QStringLiteral("8,323"));
}

// Every write of a computation is a change of its box: the plain number, then its display form.
TEST(Recalculation, AComputedBoxIsWrittenPlainThenFormatted) {
    ReturnEngine engine(context2009());
    std::vector<QString> writes;
    // Records each text of 120 at the moment it is written.
    engine.boxes().addTextListener([&](int n) {
        if (n == 120)
            writes.push_back(engine.boxes().text(120));
    });
    engine.typeText(517, QStringLiteral("95850"));
    // 15% of 95,850 is 14,377.5. It is written first as the plain number, then rounded and given a
    // separator.
    EXPECT_EQ(writes, (std::vector<QString>{QStringLiteral("14377.5"), QStringLiteral("14,378")}));
}

// The save blanks an undeclared type's boxes one by one, each change running its rules: the order
// of the list must not decide what any box ends up holding.
TEST(Recalculation, BlankingAnIncomeTypeEndsWithTheSameAmountsInAnyOrder) {
    // Each run starts from a fresh engine with option 3 chosen and the same typed amounts. It then
    // blanks the listed boxes one at a time and returns the text of every catalogue box.
    const auto blanked = [](const std::vector<int>& boxes) {
        ReturnEngine engine(context2009());
        engine.choose(OptionGroup::optTipoRenta, 3);
        const std::pair<int, const char*> typed[] = {
            {107, "90,000"}, {108, "12,000"}, {116, "3,000"}, {124, "500"},  {144, "40"},
            {154, "30"},     {156, "20"},     {162, "10"},    {166, "5"},    {168, "7"},
            {203, "1,000"},  {100, "50,000"}, {102, "6,000"}, {151, "2,000"}};
        for (const auto& [box, text] : typed)
            engine.setText(box, QString::fromLatin1(text));
        for (int box : boxes)
            engine.setText(box, QString());
        std::map<int, QString> texts;
        for (const BoxInfo& info : boxCatalogue())
            texts[info.number] = engine.boxes().text(info.number);
        return texts;
    };
    // For each income type, the catalogue order is the reference, and every blanked box must end
    // empty there.
    for (IncomeType type : {IncomeType::Capital, IncomeType::Work}) {
        const std::vector<int> inOrder = boxesOfIncome(type);
        const std::map<int, QString> expected = blanked(inOrder);
        for (int box : inOrder)
            EXPECT_EQ(expected.at(box), QString()) << box;
        std::vector<int> reversed(inOrder.rbegin(), inOrder.rend());
        std::vector<int> shuffled = inOrder;
        // A fixed seed keeps the shuffled order the same on every run.
        std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
        // The reversed and shuffled orders must leave every box, blanked or computed, with the
        // text the reference order gave it.
        for (const std::vector<int>& order : {reversed, shuffled}) {
            const std::map<int, QString> got = blanked(order);
            for (const auto& [box, text] : expected)
                EXPECT_EQ(got.at(box), text) << "box " << box;
        }
    }
}

TEST(Recalculation, EveryRuleNamesOnlyBoxes) {
    // Every number in range that has a rule must be a catalogue box.
    for (int n = 0; n <= kMaxBoxNumber; ++n) {
        if (!recalculationRule(n).empty()) {
            EXPECT_TRUE(isBox(n)) << n;
        }
    }
}

} // namespace
} // namespace returnform
