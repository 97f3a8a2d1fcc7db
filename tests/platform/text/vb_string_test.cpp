/*
 * Checks the VB-style string helpers against QString. Mid counts from one and clamps a start below
 * one or a length past the end. Left and Right clamp their count, and the trims remove blanks
 * only, so tabs stay in place.
 */
#include "platform/text/vb_string.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// Compares as std::string, a type gtest can print when an expectation fails.
std::string s(const QString& q) {
    return q.toStdString();
}

TEST(VbString, MidIsOneBasedAndClamped) {
    const QString t = QStringLiteral("ABCDEF");
    EXPECT_EQ(s(vb::Mid(t, 2, 3)), "BCD");
    EXPECT_EQ(s(vb::Mid(t, 2)), "BCDEF");
    EXPECT_EQ(s(vb::Mid(t, 5, 10)), "EF");
    EXPECT_EQ(s(vb::Mid(t, 7, 1)), "");
    // A start of 0 acts as a start of 1, so the result is "AB" and not an error.
    EXPECT_EQ(s(vb::Mid(t, 0, 2)), "AB");
    EXPECT_EQ(s(vb::Mid(t, 3, 0)), "");
}

TEST(VbString, LeftAndRightAreClamped) {
    const QString t = QStringLiteral("ABC");
    EXPECT_EQ(s(vb::Left(t, 2)), "AB");
    EXPECT_EQ(s(vb::Left(t, 5)), "ABC");
    EXPECT_EQ(s(vb::Left(t, -1)), "");
    EXPECT_EQ(s(vb::Right(t, 2)), "BC");
    EXPECT_EQ(s(vb::Right(t, 9)), "ABC");
    EXPECT_EQ(s(vb::Right(t, 0)), "");
}

TEST(VbString, TrimsBlanksOnly) {
    EXPECT_EQ(s(vb::RTrim(QStringLiteral("6 "))), "6");
    EXPECT_EQ(s(vb::LTrim(QStringLiteral("  a b "))), "a b ");
    EXPECT_EQ(s(vb::Trim(QStringLiteral(" \tab\t "))), "\tab\t");
    EXPECT_EQ(s(vb::Trim(QStringLiteral("   "))), "");
    EXPECT_EQ(vb::TrimView(u" \tab\t "), u"\tab\t");
    EXPECT_TRUE(vb::TrimView(u"   ").isEmpty());
}

} // namespace
