/*
 * Checks the engine's box procedures one at a time against worked amounts. Each case loads box
 * texts, runs chosen Calcular procedures under a LoadScope so no recalculation follows their
 * writes, and compares the resulting box texts. A second suite checks the two balance procedures
 * and how they switch the refund choice in boxes 140 and 160. A third checks the text Calcular122
 * returns, and the last checks Forma's formatting and its refusal of a number that is not a box.
 */
#include "tests/returnform/engine_fixture.h"

#include <gtest/gtest.h>

namespace returnform {
namespace {

using testing::BoxText;
using testing::context2009;

// One table row: box texts to load, procedures to run in the listed order, and the box texts
// expected afterwards. The order matters because a chain such as 501, 502, 503, 515, 153 builds
// each box from the ones before it; boxes missing from expected are not checked.
struct ComputeCase {
    const char* name;
    std::vector<BoxText> inputs;
    std::vector<void (ReturnEngine::*)()> procedures;
    std::vector<BoxText> expected;
};

// gtest finds this by argument-dependent lookup, so a failing case is reported by its name instead
// of a dump of its bytes.
void PrintTo(const ComputeCase& c, std::ostream* os) {
    *os << c.name;
}

class ComputedBoxes : public ::testing::TestWithParam<ComputeCase> {};

// The inputs are loaded (no recalculation), then only the named procedures run.
TEST_P(ComputedBoxes, WriteTheirBoxes) {
    // A fresh engine per case, so no box text carries over from another row.
    ReturnEngine engine(context2009());
    for (const BoxText& in : GetParam().inputs)
        engine.loadText(in.box, QString::fromUtf8(in.text));
    {
        // The procedures alone, without the recalculation their writes would start.
        ReturnEngine::LoadScope quiet(engine);
        for (auto procedure : GetParam().procedures)
            (engine.*procedure)();
    }
    // Only the listed boxes are compared, and an expected "" means the procedure must leave the
    // box blank, which is not the same as 0.
    for (const BoxText& out : GetParam().expected)
        EXPECT_EQ(engine.boxes().text(out.box), QString::fromUtf8(out.text)) << "box " << out.box;
}

using E = ReturnEngine;

// The tax rows fit a scale where 27 UIT is 95,850, so one UIT is 3,550 here: 15% up to 27 UIT, 21%
// up to 54 UIT and 30% above. So 100,000 gives 14,377.5 + 4,150 × 21% = 15,249, and 250,000 gives
// 34,506 + 58,300 × 30% = 51,996. The caps use the same unit: 24 UIT is 85,200 for 507, and 7 UIT
// is 24,850 for 511. Stale texts such as the 9 in 120 or the 3 in 518 must be blanked when their
// inputs are blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComputedBoxes,
    ::testing::Values(
        ComputeCase{"tax on 50,000", {{517, "50,000"}}, {&E::Calcular120}, {{120, "7,500"}}},
        ComputeCase{"tax on 100,000", {{517, "100,000"}}, {&E::Calcular120}, {{120, "15,249"}}},
        ComputeCase{"tax on 250,000", {{517, "250,000"}}, {&E::Calcular120}, {{120, "51,996"}}},
        // 14,377.5 rounded half away from zero.
        ComputeCase{"tax on 27 UIT", {{517, "95,850"}}, {&E::Calcular120}, {{120, "14,378"}}},
        ComputeCase{"tax on 54 UIT", {{517, "191,700"}}, {&E::Calcular120}, {{120, "34,506"}}},
        ComputeCase{"no tax on a blank 517", {{120, "9"}}, {&E::Calcular120}, {{120, ""}}},
        ComputeCase{"tax on 0", {{517, "0"}}, {&E::Calcular120}, {{120, "0"}}},
        ComputeCase{"507 is a fifth of 107",
                    {{107, "100,000"}},
                    {&E::Calcular507, &E::Calcular508},
                    {{507, "(20,000)"}, {508, "80,000"}}},
        ComputeCase{"507 capped at 24 UIT",
                    {{107, "500,000"}},
                    {&E::Calcular507, &E::Calcular508},
                    {{507, "(85,200)"}, {508, "414,800"}}},
        ComputeCase{"511 takes 510 under 7 UIT",
                    {{510, "20,000"}},
                    {&E::Calcular511, &E::Calcular512},
                    {{511, "(20,000)"}, {512, "0"}}},
        ComputeCase{"511 capped at 7 UIT",
                    {{510, "100,000"}},
                    {&E::Calcular511, &E::Calcular512},
                    {{511, "(24,850)"}, {512, "75,150"}}},
        ComputeCase{"107 cleared with 108 and 111 kept",
                    {{108, "2,500"}, {111, "10,000"}, {507, "(1)"}, {508, "5"}},
                    {&E::Calcular507, &E::Calcular508, &E::Calcular509, &E::Calcular510},
                    {{507, ""}, {508, ""}, {509, "2,500"}, {510, "12,500"}}},
        ComputeCase{"515 never below 0",
                    {{503, "1,000"}, {151, "5,000"}},
                    {&E::Calcular515, &E::Calcular153},
                    {{515, "0"}, {153, "0"}}},
        ComputeCase{"first-category chain",
                    {{100, "10,000"}, {102, "2,000"}},
                    {&E::Calcular501, &E::Calcular502, &E::Calcular503, &E::Calcular515, &E::Calcular153},
                    {{501, "12,000"}, {502, "(2,400)"}, {503, "9,600"}, {515, "9,600"}, {153, "600"}}},
        ComputeCase{"155 and 164 never below 0",
                    {{153, "100"}, {154, "(300)"}, {161, "50"}, {162, "80"}},
                    {&E::Calcular155, &E::Calcular164},
                    {{155, "0"}, {164, "0"}}},
        ComputeCase{"513 and 517 never below 0",
                    {{512, "1,000"}, {522, "600"}, {519, "(700)"}, {115, "10"}},
                    {&E::Calcular513, &E::Calcular517},
                    {{513, "0"}, {517, "0"}}},
        ComputeCase{"517 adds foreign income",
                    {{513, "1,000"}, {116, "500"}, {115, "(200)"}},
                    {&E::Calcular517},
                    {{517, "1,300"}}},
        ComputeCase{"158 and 146",
                    {{120, "7,500"}, {122, "500"}, {124, "(1,000)"}, {142, "900"}, {144, "100"}, {145, "20"}},
                    {&E::Calcular158, &E::Calcular146},
                    {{158, "6,000"}, {146, "820"}}},
        ComputeCase{"518 is never clamped",
                    {{116, "(5,000)"}, {203, "1,000"}},
                    {&E::Calcular518},
                    {{518, "(4,000)"}}},
        ComputeCase{"518 blank when its five inputs are", {{518, "3"}}, {&E::Calcular518}, {{518, ""}}},
        ComputeCase{
            "200 adds its lines", {{535, "100"}, {539, "1,000"}}, {&E::Calcular200}, {{200, "1,100"}}},
        ComputeCase{"200 blank without lines", {{200, "7"}}, {&E::Calcular200}, {{200, ""}}},
        ComputeCase{"200 not below 0", {{536, "-100"}}, {&E::Calcular200}, {{200, "0"}}},
        ComputeCase{"201 adds its lines", {{530, "1"}, {540, "2"}}, {&E::Calcular201}, {{201, "3"}}}));

// One balance row: the boxes to load, the expected split, and the state that both refund-choice
// boxes must end in.
struct BalanceCase {
    const char* name;
    std::vector<BoxText> inputs;
    std::vector<BoxText> expected;
    BoxState choice; // of box 140 / 160
};

void PrintTo(const BalanceCase& c, std::ostream* os) {
    *os << c.name;
}

class Balances : public ::testing::TestWithParam<BalanceCase> {};

TEST_P(Balances, SplitTheBalanceAndSwitchTheRefundChoice) {
    ReturnEngine engine(context2009());
    for (const BoxText& in : GetParam().inputs)
        engine.loadText(in.box, QString::fromUtf8(in.text));
    // Both choice boxes are filled before the procedures run. The Off case therefore shows a
    // chosen answer being cleared, and the empty case shows 140 keeping its "1".
    engine.loadText(140, QStringLiteral("1"));
    engine.loadText(160, QStringLiteral("2"));
    {
        ReturnEngine::LoadScope quiet(engine);
        // Two separate balances are split. In the taxpayer's favour, 158 = 1,000 against 125 =
        // 3,000 gives 141 = (2,000) and 142 = 0; with 5,000 against 3,000 it is 141 = 0 and 142 =
        // 2,000.
        engine.Calcular141142();
        engine.Calcular159161();
    }
    for (const BoxText& out : GetParam().expected)
        EXPECT_EQ(engine.boxes().text(out.box), QString::fromUtf8(out.text)) << "box " << out.box;
    EXPECT_EQ(engine.boxes().state(140), GetParam().choice);
    EXPECT_EQ(engine.boxes().state(160), GetParam().choice);
    // The choice is locked exactly when it is switched Off, and then both texts must be blank as
    // well.
    EXPECT_EQ(engine.boxes().locked(140), GetParam().choice == BoxState::Off);
    if (GetParam().choice == BoxState::Off) {
        EXPECT_EQ(engine.boxes().text(140), QString());
        EXPECT_EQ(engine.boxes().text(160), QString());
    }
}

// In the treasury case the second balance is fed by 133 = (3,000) instead of 156 and still yields
// 161 = 2,000. With no inputs at all, the four result boxes stay blank rather than showing 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Balances,
    ::testing::Values(BalanceCase{"in the taxpayer's favour",
                                  {{158, "1,000"}, {125, "3,000"}, {155, "1,000"}, {156, "3,000"}},
                                  {{141, "(2,000)"}, {142, "0"}, {159, "(2,000)"}, {161, "0"}},
                                  BoxState::Entered},
                      BalanceCase{"in the treasury's favour",
                                  {{158, "5,000"}, {125, "3,000"}, {155, "5,000"}, {133, "(3,000)"}},
                                  {{141, "0"}, {142, "2,000"}, {159, "0"}, {161, "2,000"}},
                                  BoxState::Off},
                      BalanceCase{"nothing to split",
                                  {},
                                  {{141, ""}, {142, ""}, {159, ""}, {161, ""}, {140, "1"}},
                                  BoxState::Entered}));

// Calcular122 returns its text instead of writing a box. The first expectation fits 15,249 ×
// 10,000 / 114,850 = 1,327.7, rounded to 1328, where 114,850 is 512's 80,000 plus 116's 10,000
// plus the 24,850 shown in 511. The second fits 100,000 × 1 / 200,002.
TEST(Calcular122, IsTheShareOfTheForeignIncomeInTheTax) {
    ReturnEngine engine(context2009());
    testing::load(engine, {{120, "15,249"}, {116, "10,000"}, {512, "80,000"}, {511, "(24,850)"}});
    EXPECT_EQ(engine.Calcular122(), QStringLiteral("1328"));
    // 0.499995 is rounded once, to nothing.
    testing::load(engine, {{120, "100,000"}, {116, "1"}, {512, "200,001"}, {511, ""}});
    EXPECT_EQ(engine.Calcular122(), QString());
    // Only 116 changes here; the other boxes keep the previous load, so the share fits 300,000 /
    // 200,004 ≈ 1.49997, rounded to 1.
    testing::load(engine, {{116, "3"}});
    EXPECT_EQ(engine.Calcular122(), QStringLiteral("1"));
    // With every amount at zero there is nothing to divide by, and the result is blank rather than
    // 0.
    testing::load(engine, {{116, "0"}, {512, "0"}, {115, "0"}, {511, "0"}});
    EXPECT_EQ(engine.Calcular122(), QString());
    testing::load(engine, {{120, ""}, {116, ""}, {512, ""}, {115, ""}, {511, ""}});
    EXPECT_EQ(engine.Calcular122(), QString());
}

// One formatting row: the box, the raw text loaded into it, and the text Forma must leave there.
struct FormaCase {
    int box;
    const char* text;
    const char* expected;
};

class FormaTest : public ::testing::TestWithParam<FormaCase> {};

TEST_P(FormaTest, FormatsAnAmountBox) {
    ReturnEngine engine(context2009());
    engine.loadText(GetParam().box, QString::fromUtf8(GetParam().text));
    // Forma rewrites the box text in place, so the check reads the box rather than a return value.
    engine.Forma(GetParam().box);
    EXPECT_EQ(engine.boxes().text(GetParam().box), QString::fromUtf8(GetParam().expected));
}

// Negatives come back in parentheses, digits are grouped with commas, and text already in that
// form is kept. 1234.5 rounds up to a whole 1,235, while unreadable or empty text becomes blank.
INSTANTIATE_TEST_SUITE_P(Cases, FormaTest,
                         ::testing::Values(FormaCase{116, "-1234", "(1,234)"},
                                           FormaCase{116, "1234567", "1,234,567"}, FormaCase{116, "ABC", ""},
                                           FormaCase{116, "", ""}, FormaCase{116, "(1,234)", "(1,234)"},
                                           FormaCase{116, "1234.5", "1,235"}, FormaCase{116, "0", "0"}));

TEST(Forma, LeavesTheCodeBoxesAloneAndRefusesANumberThatIsNotABox) {
    ReturnEngine engine(context2009());
    // Per the test name, 876 is a code box, which Forma leaves alone without throwing. 110 is not
    // known as a box, so Forma throws NotABoxError.
    EXPECT_NO_THROW(engine.Forma(876));
    EXPECT_THROW(engine.Forma(110), NotABoxError);
}

} // namespace
} // namespace returnform
