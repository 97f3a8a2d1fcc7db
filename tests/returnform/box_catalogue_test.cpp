// The box catalogue against the form's own tables: the box set by place, the row captions, the
// two columns of the determination of the tax, the hidden boxes, the credit boxes and what a box
// opens and lets erase.
#include "returnform/box_catalogue.h"
#include "returnform/box_entry.h"
#include "returnform/box_model.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace returnform {
namespace {

std::set<int> numbersOf(bool (*pick)(const BoxInfo&)) {
    std::set<int> out;
    for (const BoxInfo& info : boxCatalogue())
        if (pick(info))
            out.insert(info.number);
    return out;
}

// The set of boxes by place on the form, with the look each has when the form opens.
struct Place {
    const char* place;
    std::vector<int> boxes;
    std::vector<Page> pages; // any of these
    Look look;
    bool hidden = false;
    int maxLength = 0;
};

const std::vector<Place>& places() {
    static const std::vector<Place> all = {
        {"capital income, computed", {100, 501, 502, 503, 515}, {Page::Capital}, Look::Computed},
        {"capital income, assisted", {102, 151}, {Page::Capital}, Look::Assisted},
        {"work income, assisted", {107, 108, 111, 115, 519, 522}, {Page::Trabajo}, Look::Assisted},
        {"work income, entered", {116}, {Page::Trabajo}, Look::Entered},
        {"work income, computed", {507, 508, 509, 510, 511, 512, 513, 517}, {Page::Trabajo}, Look::Computed},
        {"work income, hidden", {117}, {Page::Trabajo}, Look::Assisted, true},
        {"work income, hidden subtotal", {528}, {Page::Trabajo}, Look::Entered, true},
        {"determination, computed",
         {120, 141, 142, 145, 146, 153, 155, 158, 159, 161, 163, 164},
         {Page::Deuda1, Page::Deuda2, Page::Deuda3},
         Look::Computed},
        {"determination, prior-year credit of the custom file", {167}, {Page::Deuda1}, Look::Locked},
        {"determination, assisted",
         {122, 124, 125, 127, 128, 130, 131, 132, 133, 154, 157},
         {Page::Deuda1, Page::Deuda2},
         Look::Assisted},
        {"determination, refund choice", {140, 160}, {Page::Deuda3}, Look::Entered, false, 1},
        {"determination, entered", {144, 156, 162, 166, 168}, {Page::Deuda2, Page::Deuda3}, Look::Entered},
        {"other incomes, assisted", {200, 201}, {Page::OtrosIngresos}, Look::Assisted},
        {"other incomes, entered", {203}, {Page::OtrosIngresos}, Look::Entered},
        {"other incomes, computed", {518}, {Page::OtrosIngresos}, Look::Computed},
        {"rent paid, names", {819, 820, 821}, {Page::Alquileres}, Look::Entered, false, 30},
        {"rent paid, document numbers", {208, 209, 211}, {Page::Alquileres}, Look::Entered, false, 12},
        {"rent paid, amounts", {212, 213, 214}, {Page::Alquileres}, Look::Entered},
        {"fourth-category payers, names", {822, 823, 824, 825}, {Page::Trabajo}, Look::Entered, true, 30},
        {"fourth-category payers, numbers", {215, 217, 218, 219}, {Page::Trabajo}, Look::Entered, true, 11},
        {"fourth-category payers, amounts", {220, 221, 222, 223}, {Page::Trabajo}, Look::Entered, true},
        {"Amazon region, names", {817, 818}, {Page::Trabajo}, Look::Entered, false, 30},
        {"Amazon region, taxpayer numbers", {229, 230}, {Page::Trabajo}, Look::Entered, false, 11},
        {"Amazon region, amounts", {231, 232}, {Page::Trabajo}, Look::Entered},
        {"declarant", {801, 802, 803}, {Page::Identificacion}, Look::Disabled, false, 15},
        {"legal representative, names", {811, 812, 813}, {Page::DatosContri}, Look::Entered, false, 15},
        {"legal representative, document", {302}, {Page::DatosContri}, Look::Entered, false, 12},
        {"spouse, names", {814, 815, 890}, {Page::DatosContri}, Look::Entered, false, 15},
        {"spouse, document", {236}, {Page::DatosContri}, Look::Entered, false, 12},
        {"hidden lines and pieces",
         {147, 148, 149, 150, 526, 527, 555, 562, 535, 536, 537, 538, 539, 530, 531, 532, 533, 534, 540,
          557, 558, 563, 564, 565, 566, 567, 152, 169, 118, 827, 891, 829, 892, 831, 832, 833, 834, 835},
         {},
         Look::Entered,
         true},
    };
    return all;
}

TEST(BoxCatalogue, EveryBoxOfThePlacesAndNoOther) {
    std::set<int> expected;
    for (const Place& p : places()) {
        for (int n : p.boxes) {
            ASSERT_TRUE(isBox(n)) << p.place << ": " << n;
            const BoxInfo& info = boxInfo(n);
            EXPECT_EQ(info.look, p.look) << p.place << ": " << n;
            EXPECT_EQ(info.hidden, p.hidden) << p.place << ": " << n;
            EXPECT_EQ(info.maxLength, p.maxLength) << p.place << ": " << n;
            if (!p.pages.empty()) {
                EXPECT_NE(std::find(p.pages.begin(), p.pages.end(), info.page), p.pages.end())
                    << p.place << ": " << n;
            }
            EXPECT_TRUE(expected.insert(n).second) << n << " in two places";
        }
    }
    EXPECT_EQ(numbersOf([](const BoxInfo&) { return true; }), expected);
    EXPECT_EQ(boxCatalogue().size(), expected.size()) << "a box stands twice in the catalogue";
    // The Amazon boxes are shown only through their frame, which stays hidden.
    for (int n : {817, 818, 229, 230, 231, 232})
        EXPECT_EQ(boxInfo(n).section, Section::Amazonia) << n;
    EXPECT_THROW(boxInfo(110), NotABoxError);
}

// Every shown box of a page's own rows says what it is: a caption of its own or the label the load
// writes, never both; the two columns of the determination share their row's caption, in one frame.
TEST(BoxCatalogue, EveryShownRowHasOneLabel) {
    std::map<std::string, std::map<Column, int>> determination;
    for (const BoxInfo& info : boxCatalogue()) {
        if (info.hidden || info.section != Section::Rows)
            continue;
        const bool caption = info.caption && *info.caption;
        const bool written = info.labelName && *info.labelName;
        EXPECT_NE(caption, written) << info.number;
        if (caption && (info.column == Column::Capital || info.column == Column::Trabajo)) {
            int& other = determination[info.caption][info.column];
            EXPECT_EQ(other, 0) << info.number << " repeats the row of " << other;
            other = info.number;
        }
    }
    for (const auto& [caption, columns] : determination) {
        if (columns.size() == 2) {
            EXPECT_EQ(boxInfo(columns.at(Column::Capital)).page, boxInfo(columns.at(Column::Trabajo)).page)
                << caption;
        }
    }
    EXPECT_FALSE(determination.empty());
}

TEST(BoxCatalogue, CreditBoxesReadAbsoluteAndShowInParentheses) {
    const std::set<int> credit = {115, 117, 122, 124, 125, 127, 128, 130, 131, 132, 133, 141,
                                  144, 151, 154, 156, 157, 159, 162, 502, 507, 511, 519, 522};
    EXPECT_EQ(numbersOf([](const BoxInfo& info) { return info.credit; }), credit);
    BoxModel boxes;
    for (const BoxInfo& info : boxCatalogue()) {
        boxes.setText(info.number, QStringLiteral("(1,234)"));
        if (info.credit) {
            EXPECT_EQ(displayText(info.number, QStringLiteral("1234")), "(1,234)") << info.number;
            EXPECT_EQ(editingText(info.number, QStringLiteral("(1,234)")), "1234") << info.number;
            EXPECT_EQ(boxes.Vale(info.number).toString(), "1234") << info.number;
        } else if (info.format == Format::Amount || info.format == Format::WholeAmount) {
            EXPECT_NE(displayText(info.number, QStringLiteral("1234")), "(1,234)") << info.number;
        }
    }
    EXPECT_EQ(boxes.Vale(116).toString(), "-1234");
}

// A box with a detail form takes its value from it: assisted, and never erased by Delete but for
// the exempt and non-taxable totals and the losses, which may be typed over; the read-only view of a
// sent return leaves open only boxes whose detail form shows what was sent.
TEST(BoxCatalogue, DetailFormsDeleteAndTheSentView) {
    for (const BoxInfo& info : boxCatalogue()) {
        const int n = info.number;
        if (info.detail != DetailForm::None) {
            EXPECT_TRUE(isAssistedBox(n)) << n;
        }
        if (info.look == Look::Assisted) {
            EXPECT_NE(info.detail, DetailForm::None) << n << " opens assisted but has no detail form";
        }
        if (info.keptInSentView) {
            EXPECT_NE(info.detail, DetailForm::None) << n;
        }
        if (info.deletable != Deletable::Yes) {
            EXPECT_NE(info.detail, DetailForm::None) << n;
        }
    }
    EXPECT_EQ(boxInfo(115).deletable, Deletable::WithBothIncomeTypes);
    EXPECT_EQ(boxInfo(107).deletable, Deletable::No);
    EXPECT_EQ(boxInfo(200).deletable, Deletable::Yes);
}

// Names longer than 15 characters continue in a box of their own: every continuation is a piece
// that one name names, and every piece is some name's continuation.
TEST(BoxCatalogue, NamePieces) {
    std::map<int, int> namedBy;
    for (const BoxInfo& info : boxCatalogue()) {
        if (info.saving != Saving::SplitName) {
            EXPECT_EQ(info.continuation, 0) << info.number;
            continue;
        }
        ASSERT_TRUE(isBox(info.continuation)) << info.number;
        EXPECT_EQ(boxInfo(info.continuation).saving, Saving::Piece) << info.continuation;
        EXPECT_TRUE(namedBy.emplace(info.continuation, info.number).second)
            << info.continuation << " continues two names";
    }
    for (const BoxInfo& info : boxCatalogue()) {
        if (info.saving == Saving::Piece) {
            EXPECT_TRUE(namedBy.contains(info.number)) << info.number << " continues no name";
        }
    }
    EXPECT_FALSE(namedBy.empty());
}

// A return declaring one income type clears every box of the other: the type follows where the box
// stands, and whatever a box keeps elsewhere (detail rows, difference rows) goes with it.
TEST(BoxCatalogue, IncomeTypesFollowTheFormAndCoverWhatTheBoxesKeep) {
    for (const BoxInfo& info : boxCatalogue()) {
        const int n = info.number;
        if (info.page == Page::Capital) {
            EXPECT_EQ(info.income, IncomeType::Capital) << n;
        }
        if (info.page == Page::Trabajo && info.section == Section::Rows) {
            EXPECT_EQ(info.income, IncomeType::Work) << n;
        }
        if (info.column == Column::Trabajo) {
            EXPECT_EQ(info.income, IncomeType::Work) << n;
        }
        // The custom file's prior-year credit is kept whichever type is declared.
        if (info.column == Column::Capital && n != 167) {
            EXPECT_EQ(info.income, IncomeType::Capital) << n;
        }
        if (info.detailTables.first) {
            EXPECT_NE(info.income, IncomeType::None) << n << " keeps detail rows of no income type";
        }
        if (info.income != IncomeType::None && info.differences != IncomeType::None) {
            EXPECT_EQ(info.differences, info.income) << n;
        }
        EXPECT_NE(info.income, IncomeType::Both) << n;
    }
    EXPECT_EQ(boxInfo(167).differences, IncomeType::Both);
    for (IncomeType type : {IncomeType::Capital, IncomeType::Work})
        EXPECT_FALSE(boxesOfIncome(type).empty());
}

// The lines behind boxes 200 and 201: hidden boxes of their page, each summed by one box.
TEST(BoxCatalogue, TheLinesOfABoxBelongToIt) {
    for (int box : {200, 201}) {
        const std::vector<int> lines = linesOf(box);
        EXPECT_FALSE(lines.empty()) << box;
        for (int line : lines) {
            EXPECT_TRUE(boxInfo(line).hidden) << line;
            EXPECT_EQ(boxInfo(line).page, boxInfo(box).page) << line;
            EXPECT_EQ(boxInfo(line).lineOf, box) << line;
        }
    }
    EXPECT_TRUE(linesOf(0).empty());
    EXPECT_TRUE(linesOf(100).empty());
}

} // namespace
} // namespace returnform
