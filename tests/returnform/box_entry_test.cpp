#include "returnform/box_entry.h"

#include <gtest/gtest.h>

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
