/*
 * Checks BoxModel, the store of box texts, alone and through ReturnEngine. Vale reads a box's text
 * as a whole amount and Vacio tells a blank text. Any number outside the catalogue throws
 * NotABoxError. Text listeners hear only real changes, and a write by code is never cut to a box's
 * maximum length while typing is. The state each box gets from the design and the saved list
 * aCasillas are pinned against the catalogue.
 */
#include "returnform/box_model.h"
#include "returnform/return_engine.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace returnform {
namespace {

// One case: a box, the text stored in it, and the whole amount Vale must return.
struct ValeCase {
    int box;
    const char* text;
    std::int64_t expected;
};

class ValeTest : public ::testing::TestWithParam<ValeCase> {};

TEST_P(ValeTest, ReadsTheTextAsWholeUnits) {
    BoxModel boxes;
    boxes.setText(GetParam().box, QString::fromUtf8(GetParam().text));
    EXPECT_EQ(boxes.Vale(GetParam().box), vb::Decimal(GetParam().expected)) << GetParam().text;
}

// Apart from the credit rule, a text with no digits or only blanks reads 0, and a letter ends the
// read ("12A" gives 12). Separators and outer spaces are skipped, and a half rounds away from
// zero: "1234.5" gives 1235 and "(1234.5)" gives -1235. Boxes 502 and 141 are credit boxes, so
// "-1,234" and "(2,000)" read positive there.
INSTANTIATE_TEST_SUITE_P(Cases, ValeTest,
                         ::testing::Values(
                             // A credit box reads parentheses as its absolute value ...
                             ValeCase{519, "(1,234)", 1234},
                             // ... any other box as a negative amount.
                             ValeCase{116, "(1,234)", -1234}, ValeCase{502, "1,234", 1234},
                             ValeCase{116, "ABC", 0}, ValeCase{116, "", 0}, ValeCase{116, "   ", 0},
                             ValeCase{116, "12A", 12}, ValeCase{116, "-1,234", -1234},
                             ValeCase{502, "-1,234", 1234}, ValeCase{116, "1234.5", 1235},
                             ValeCase{116, "(1234.5)", -1235}, ValeCase{116, " 1,234,567 ", 1234567},
                             ValeCase{141, "(2,000)", 2000}, ValeCase{142, "2,000", 2000}));

// Only blanks count as empty; " 0 " holds a value, so Vacio is false.
TEST(BoxModel, VacioIsTrueOnlyForBlankTexts) {
    BoxModel boxes;
    EXPECT_TRUE(boxes.Vacio(116));
    boxes.setText(116, QStringLiteral("   "));
    EXPECT_TRUE(boxes.Vacio(116));
    boxes.setText(116, QStringLiteral(" 0 "));
    EXPECT_FALSE(boxes.Vacio(116));
}

TEST(BoxModel, ANumberThatIsNotABoxIsAnError) {
    BoxModel boxes;
    // Numbers below, above and between the real boxes; Vale, Vacio and setText must all throw for
    // each of them.
    for (int n : {110, 0, -1, 1000, 816, 886, 173}) {
        EXPECT_THROW((void)boxes.Vale(n), NotABoxError) << n;
        EXPECT_THROW((void)boxes.Vacio(n), NotABoxError) << n;
        EXPECT_THROW(boxes.setText(n, QStringLiteral("1")), NotABoxError) << n;
    }
}

// Writing "1" twice and then an empty QString to box 203, already empty, give no notice; only the
// first "1" and the "2" are heard.
TEST(BoxModel, NotifiesOnlyARealChangeOfText) {
    BoxModel boxes;
    std::vector<int> heard;
    boxes.addTextListener([&](int n) { heard.push_back(n); });
    boxes.setText(116, QStringLiteral("1"));
    boxes.setText(116, QStringLiteral("1"));
    boxes.setText(116, QStringLiteral("2"));
    boxes.setText(203, QString());
    EXPECT_EQ(heard, (std::vector<int>{116, 116}));
}

// Box 140 takes one character. setText keeps both characters of "12", but typing "21" keeps only
// the first, "2". Box 801, with maximum length 15, keeps a 26-character name written by code.
TEST(BoxModel, AWriteByCodeIsNeverCutButTypingIs) {
    ReturnEngine engine({});
    ASSERT_EQ(engine.boxes().maxLength(140), 1);
    engine.setText(140, QStringLiteral("12"));
    EXPECT_EQ(engine.boxes().text(140), QStringLiteral("12"));
    engine.typeText(140, QStringLiteral("21"));
    EXPECT_EQ(engine.boxes().text(140), QStringLiteral("2"));
    engine.setText(801, QStringLiteral("A NAME LONGER THAN FIFTEEN"));
    EXPECT_EQ(engine.boxes().text(801), QStringLiteral("A NAME LONGER THAN FIFTEEN"));
}

TEST(BoxModel, TheDesignGivesEachKindOfBoxItsState) {
    BoxModel boxes;
    EXPECT_EQ(boxes.state(107), BoxState::Assisted);
    EXPECT_EQ(boxes.state(116), BoxState::Entered);
    EXPECT_EQ(boxes.state(120), BoxState::Off);
    EXPECT_FALSE(boxes.enabled(120));
    EXPECT_TRUE(boxes.locked(167));
    EXPECT_FALSE(boxes.visible(535));
    EXPECT_TRUE(boxes.visible(208));
}

// Together the two loops show that the saved list is exactly the catalogue's boxes numbered below
// 811, each once.
TEST(BoxSet, TheSavedBoxListHolds111DistinctBoxes) {
    const std::span<const int> saved = aCasillas();
    const std::set<int> distinct(saved.begin(), saved.end());
    EXPECT_EQ(saved.size(), 111u);
    EXPECT_EQ(distinct.size(), 111u);
    for (int n : saved) {
        EXPECT_TRUE(isBox(n)) << n;
        EXPECT_LT(n, 811) << n;
    }
    // Every box below the names is saved one by one.
    for (const BoxInfo& d : boxCatalogue()) {
        if (d.number < 811) {
            EXPECT_TRUE(distinct.contains(d.number)) << d.number;
        }
    }
}

} // namespace
} // namespace returnform
