/*
 * Tests the helpers that fit text to a width. RellenaDerecha and RellenaIzquierda only add fill
 * and never cut, while AjustaAncho both cuts and fills on the right.
 */
#include "platform/validation/validacion.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

std::string s(const QString& text) {
    return text.toStdString();
}

// Pads with spaces on the right. A text longer than the width, or a width of 0, leaves the text
// unchanged, and a null string becomes all spaces.
TEST(RellenaDerecha, FilledToTheWidthAndNeverCut) {
    const validation::cValidacion util;
    EXPECT_EQ(s(util.RellenaDerecha(QStringLiteral("6"), 2)), "6 ");
    EXPECT_EQ(s(util.RellenaDerecha(QStringLiteral("01"), 12)), "01          ");
    EXPECT_EQ(s(util.RellenaDerecha(QStringLiteral("ABCDEFGHIJKLM"), 12)), "ABCDEFGHIJKLM");
    EXPECT_EQ(s(util.RellenaDerecha(QStringLiteral("9589"), 2)), "9589");
    EXPECT_EQ(s(util.RellenaDerecha(QString(), 3)), "   ");
    EXPECT_EQ(s(util.RellenaDerecha(QStringLiteral("x"), 0)), "x");
}

// Cuts any text longer than the width. An empty fill string falls back to a space, and a width of
// 0 gives empty text.
TEST(AjustaAncho, CutsOrFillsOnTheRight) {
    const validation::cValidacion util;
    EXPECT_EQ(s(util.AjustaAncho(QStringLiteral("ABC"), 5, QStringLiteral(" "))), "ABC  ");
    EXPECT_EQ(s(util.AjustaAncho(QStringLiteral("ABCDEF"), 4, QStringLiteral(" "))), "ABCD");
    EXPECT_EQ(s(util.AjustaAncho(QStringLiteral("AB"), 4, QStringLiteral("*"))), "AB**");
    EXPECT_EQ(s(util.AjustaAncho(QStringLiteral("AB"), 4, QString())), "AB  ");
    EXPECT_EQ(s(util.AjustaAncho(QStringLiteral("AB"), 0, QStringLiteral(" "))), "");
}

// Fill goes on the left, so "12" at width 4 with "0" gives "0012". An empty fill string falls back
// to a space.
TEST(RellenaIzquierda, RightAlignsWithTheFill) {
    const validation::cValidacion util;
    EXPECT_EQ(s(util.RellenaIzquierda(QStringLiteral("12"), 4, QStringLiteral("0"))), "0012");
    EXPECT_EQ(s(util.RellenaIzquierda(QStringLiteral("123"), 8, QStringLiteral(" "))), "     123");
    EXPECT_EQ(s(util.RellenaIzquierda(QStringLiteral("1234"), 4, QStringLiteral("0"))), "1234");
    // A longer text keeps every character.
    EXPECT_EQ(s(util.RellenaIzquierda(QStringLiteral("123456"), 4, QStringLiteral("0"))), "123456");
    EXPECT_EQ(s(util.RellenaIzquierda(QStringLiteral("7"), 3, QString())), "  7");
}

} // namespace
