#include "platform/text/vb_number.h"
#include "returnform/box_entry.h"
#include "tests/returnform/engine_fixture.h"

#include <gtest/gtest.h>
#include <random>

namespace returnform {
namespace {

struct FormatCase {
    int box;
    const char* stored;
    const char* editing;
    const char* shown;
};

// The editing form a box takes with the focus and the display form it takes when left.
TEST(BoxEntry, EditingAndDisplayForms) {
    const FormatCase cases[] = {
        {107, "1,234", "1234", "1,234"},
        {107, "", "", ""},
        {115, "(1,234)", "1234", "(1,234)"},
        {115, "0", "0", "0"},
        {115, "", "", ""},
        {166, "12,345", "12345", "12,345"},
        {163, "1,500", "1500", "1,500"},
        {140, "1", "1", "1"},
        {208, "00123", "00123", "00123"},
        {811, "PEREZ", "PEREZ", "PEREZ"},
        {116, "abc", "abc", "abc"},
        {122, "(2,500)", "2500", "(2,500)"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(editingText(c.box, QString::fromUtf8(c.stored)), QString::fromUtf8(c.editing))
            << c.box << c.stored;
        EXPECT_EQ(displayText(c.box, QString::fromUtf8(c.editing)), QString::fromUtf8(c.shown))
            << c.box << c.stored;
    }
}

// Every kind of amount box over the texts that reach it: typed digits, and what the load, a
// detail form or a computation writes (separators, parentheses, fractions). The focus shows the
// whole amount in plain digits and leaving shows it in the box's display form; neither changes
// what the box is worth.
TEST(BoxEntry, EditingAndDisplayFormsOfEveryKindOfAmountBox) {
    // A whole amount, a credit, an amount to pay and another amount box.
    const int kinds[] = {116, 122, 166, 163};
    const struct {
        const char* stored;
        const char* forms[4][2]; // per kind: focused, left
    } rows[] = {
        {"0", {{"0", "0"}, {"0", "0"}, {"0", "0"}, {"0", "0"}}},
        {"00", {{"0", "0"}, {"0", "0"}, {"0", "0"}, {"0", "0"}}},
        {"(0)", {{"0", "0"}, {"0", "0"}, {"0", "0"}, {"0", "0"}}},
        {"0.4", {{"0", "0"}, {"0", "0"}, {"0", "0"}, {"0", "0"}}},
        {"1,234", {{"1234", "1,234"}, {"1234", "(1,234)"}, {"1234", "1,234"}, {"1234", "1,234"}}},
        {"(1,234)", {{"-1234", "(1,234)"}, {"1234", "(1,234)"}, {"-1234", "-1,234"}, {"-1234", "-1,234"}}},
    };
    for (const auto& row : rows) {
        for (std::size_t k = 0; k < std::size(kinds); ++k) {
            const FormatCase c{kinds[k], row.stored, row.forms[k][0], row.forms[k][1]};
            const QString stored = QString::fromUtf8(c.stored);
            const QString editing = editingText(c.box, stored);
            const QString shown = displayText(c.box, stored);
            EXPECT_EQ(editing, QString::fromUtf8(c.editing)) << c.box << " " << c.stored;
            EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.box << " " << c.stored;
            EXPECT_EQ(displayText(c.box, editing), shown) << c.box << " " << c.stored;
            EXPECT_EQ(editingText(c.box, shown), editing) << c.box << " " << c.stored;

            // The engine writes both forms as changes; the box's value stays what it was.
            ReturnEngine engine(testing::context2009());
            engine.loadText(c.box, stored);
            const vb::Decimal value = engine.Vale(c.box);
            engine.focusBox(c.box);
            EXPECT_EQ(engine.boxes().text(c.box), editing) << c.box << " " << c.stored;
            EXPECT_EQ(engine.Vale(c.box), value) << c.box << " " << c.stored;
            engine.leaveBox(c.box);
            EXPECT_EQ(engine.boxes().text(c.box), shown) << c.box << " " << c.stored;
            EXPECT_EQ(engine.Vale(c.box), value) << c.box << " " << c.stored;
        }
    }
}

// Whatever the key filter lets a user type into an amount box reads back, through the focus and
// the leaving, as the number typed.
TEST(BoxEntry, TypedAmountsRoundTripThroughTheEditingAndDisplayForms) {
    std::mt19937 random(7724);
    const QString digits = QStringLiteral("0123456789");
    for (const int box : {102, 107, 108, 111, 116, 145, 515, 517, 122, 166, 168, 163, 203, 212}) {
        // A typed box takes digits only; an assisted one takes a detail form's total, digits too.
        if (!isAssistedBox(box)) {
            QString typeable;
            for (char16_t key = 32; key < 127; ++key)
                if (filterBoxKey(box, key).key == key)
                    typeable += QChar(key);
            EXPECT_EQ(typeable, digits) << box;
        }
        std::vector<QString> texts{
            QStringLiteral("0"),           QStringLiteral("00"),  QStringLiteral("000000000000"),
            QStringLiteral("007"),         QStringLiteral("999"), QStringLiteral("1000"),
            QStringLiteral("999999999999")};
        std::uniform_int_distribution<int> length(1, 12);
        std::uniform_int_distribution<int> digit(0, 9);
        for (int i = 0; i < 50; ++i) {
            QString text;
            for (int k = length(random); k > 0; --k)
                text += digits[digit(random)];
            texts.push_back(text);
        }
        for (const QString& typed : texts) {
            const QString shown = displayText(box, typed);
            const QString editing = editingText(box, shown);
            EXPECT_EQ(vb::parseNumber(editing), vb::Val(typed)) << box << " " << typed.toStdString();
            EXPECT_EQ(vb::parseNumber(shown)->abs(), vb::Val(typed)) << box << " " << typed.toStdString();
            EXPECT_EQ(displayText(box, editing), shown) << box << " " << typed.toStdString();
        }
    }
}

// A zero typed in a whole-amount box stays a zero when the box takes the focus again, and the
// boxes computed from it keep theirs.
TEST(BoxEntry, AZeroInAWholeAmountBoxSurvivesTheFocus) {
    ReturnEngine engine(testing::context2009());
    engine.choose(OptionGroup::OptRectifica, 0);
    engine.choose(OptionGroup::optTipoRenta, 2);
    engine.typeText(116, QStringLiteral("0"));
    engine.leaveBox(116);
    for (int round = 0; round < 2; ++round) {
        engine.focusBox(116);
        EXPECT_EQ(engine.boxes().text(116), QStringLiteral("0"));
        engine.leaveBox(116);
        EXPECT_EQ(engine.boxes().text(116), QStringLiteral("0"));
        for (int n : {517, 518, 120, 158, 141, 142, 146})
            EXPECT_EQ(engine.boxes().text(n), QStringLiteral("0")) << n;
    }
    for (int n : {102, 107, 108, 111, 145, 515, 517}) {
        engine.loadText(n, QStringLiteral("0"));
        engine.focusBox(n);
        EXPECT_EQ(engine.boxes().text(n), QStringLiteral("0")) << n;
    }
}

TEST(BoxEntry, MaximumLengthsByGroup) {
    const struct {
        int box;
        int focused;
        int left;
    } cases[] = {{107, 12, 17}, {115, 12, 17}, {166, 13, 17}, {140, 1, 1},
                 {229, 11, 11}, {208, 12, 12}, {163, 12, 15}, {200, 15, 15}};
    for (const auto& c : cases) {
        const int design = c.box == 208 ? 12 : 15;
        EXPECT_EQ(focusedMaxLength(c.box, design), c.focused) << c.box;
        EXPECT_EQ(leftMaxLength(c.box, design), c.left) << c.box;
    }
}

TEST(BoxEntry, KeyFilters) {
    const struct {
        int box;
        char16_t key;
        char16_t kept;
        bool moveOn;
        bool openDetail;
    } cases[] = {
        {107, u'5', 0, false, true},     {107, 13, 0, false, true},    {107, u'a', 0, false, false},
        {140, u'1', u'1', false, false}, {140, u'3', 0, false, false}, {140, 13, 0, true, false},
        {163, u'7', u'7', false, false}, {163, u'x', 0, false, false}, {163, 13, 0, true, false},
        {811, u'a', u'A', false, false}, {229, u'a', 0, false, false}, {200, u'1', 0, false, true},
    };
    for (const auto& c : cases) {
        const KeyOutcome out = filterBoxKey(c.box, c.key);
        EXPECT_EQ(out.key, c.kept) << c.box << " " << int(c.key);
        EXPECT_EQ(out.moveOn, c.moveOn) << c.box << " " << int(c.key);
        EXPECT_EQ(out.openDetail, c.openDetail) << c.box << " " << int(c.key);
    }
    // A document type that takes letters (flag "0" at character 71).
    const QString letters = QString(70, u' ') + QStringLiteral("0");
    EXPECT_EQ(filterBoxKey(208, u'b', letters).key, u'B');
    EXPECT_EQ(filterBoxKey(208, u'b', QString(70, u' ') + QStringLiteral("1")).key, 0);
}

TEST(BoxEntry, DeleteAndOtherFields) {
    EXPECT_FALSE(boxKeyDownAllowed(107, true, false));
    EXPECT_TRUE(boxKeyDownAllowed(156, true, false));
    EXPECT_FALSE(boxKeyDownAllowed(115, false, false));
    EXPECT_TRUE(boxKeyDownAllowed(115, true, true));
    EXPECT_EQ(filterMailKey(u'@', QStringLiteral("a")).key, u'@');
    EXPECT_EQ(filterMailKey(u'@', QStringLiteral("a@b")).key, 0);
    EXPECT_EQ(filterMailKey(u' ', QString()).key, 0);
    EXPECT_EQ(filterPhoneKey(u'a').key, 0);
    EXPECT_TRUE(filterPhoneKey(13).moveOn);
    EXPECT_EQ(filterOrderKey(u'x').key, 0);
    EXPECT_TRUE(filterOrderKey(13).moveOn);
}

} // namespace
} // namespace returnform
