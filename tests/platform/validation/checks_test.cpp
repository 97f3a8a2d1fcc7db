/*
 * Tests the cValidacion checks on typed text: dates within a range, month periods within a range,
 * digit-only and amount fields, letter-and-digit codes, and whether a path names an existing file.
 * Each table test builds one cValidacion and runs every row through it. The row's text and bounds
 * are streamed into the failure message, so a failing row can be found among the others. Range
 * bounds are tried both as text and as QDate.
 */
#include "platform/validation/validacion.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads each literal as UTF-8, so rows holding Ñ or a no-break space reach the checks as single
// characters.
QString q(const char* text) {
    return QString::fromUtf8(text);
}

// Shared by the date and period tables; inside is the result the row expects from the check.
struct RangeCase {
    const char* text;
    const char* lower;
    const char* upper;
    bool inside;
};

// Both bounds are inclusive. 29/02/2009 fails as a date that does not exist, while 29/02/2008
// passes. The unfilled mask fails, and so does an empty or unparsable bound. "1/2/2009" passes, so
// single-digit day and month are read. A bound in year-first form is accepted even though a text
// in that form is rejected. Bounds given in reverse order reject everything.
TEST(ValidaRangoFecha, ValidDatesBetweenBoundsIncluded) {
    const RangeCase cases[] = {
        {"15/06/2009", "01/01/2009", "31/12/2009", true},  {"01/01/2009", "01/01/2009", "31/12/2009", true},
        {"31/12/2009", "01/01/2009", "31/12/2009", true},  {"31/12/2008", "01/01/2009", "31/12/2009", false},
        {"01/01/2010", "01/01/2009", "31/12/2009", false}, {"31/12/2009", "01/01/2009", "2009/12/31", true},
        {"29/02/2009", "01/01/1850", "01/01/2500", false}, {"29/02/2008", "01/01/1850", "01/01/2500", true},
        {"__/__/____", "01/01/1850", "01/01/2500", false}, {"1/2/2009", "01/01/2009", "31/12/2009", true},
        {"2009/06/15", "01/01/2009", "31/12/2009", false}, {"15/06/2009", "", "31/12/2009", false},
        {"15/06/2009", "01/01/2009", "not a date", false}, {"15/06/2009", "31/12/2009", "01/01/2009", false},
    };
    const validation::cValidacion util;
    for (const RangeCase& c : cases) {
        EXPECT_EQ(util.ValidaRangoFecha(q(c.text), q(c.lower), q(c.upper)), c.inside)
            << c.text << " in " << c.lower << " .. " << c.upper;
    }
}

// With QDate bounds the upper one is still inclusive: 15/03/2010 equals it, and one day later
// fails. A null QDate as the lower bound makes the check fail.
TEST(ValidaRangoFecha, BoundsAsDates) {
    const validation::cValidacion util;
    const QDate today(2010, 3, 15);
    EXPECT_TRUE(util.ValidaRangoFecha(q("15/03/2010"), QDate(1900, 1, 1), today));
    EXPECT_FALSE(util.ValidaRangoFecha(q("16/03/2010"), QDate(1900, 1, 1), today));
    EXPECT_FALSE(util.ValidaRangoFecha(q("15/03/2010"), QDate(), today));
}

// The period must be exactly two digits, a slash and four digits, so "1/2009", "06/09", "06-2009"
// and "06/20a9" fail, as do months 00 and 13. The upper bound is a full date compared by month:
// "12/2009" is inside when the upper bound is 01/12/2009.
TEST(ValidaRangoPeriodo, ValidMonthsBetweenBoundsIncluded) {
    const RangeCase cases[] = {
        {"01/2009", "01/2009", "31/12/2009", true},  {"12/2009", "01/2009", "31/12/2009", true},
        {"06/2009", "01/2009", "31/12/2009", true},  {"12/2008", "01/2009", "31/12/2009", false},
        {"01/2010", "01/2009", "31/12/2009", false}, {"13/2009", "01/2009", "31/12/2009", false},
        {"00/2009", "01/2009", "31/12/2009", false}, {"__/2009", "01/2009", "31/12/2009", false},
        {"1/2009", "01/2009", "31/12/2009", false},  {"06/09", "01/2009", "31/12/2009", false},
        {"06-2009", "01/2009", "31/12/2009", false}, {"", "01/2009", "31/12/2009", false},
        {"12/2009", "01/2009", "01/12/2009", true},  {"06/2009", "bad", "31/12/2009", false},
        {"1//2009", "01/2009", "31/12/2009", false}, {"06/20a9", "01/2009", "31/12/2009", false},
        {"06/0999", "01/0999", "31/12/2009", true},  {"06/2009", "1//2009", "31/12/2009", false},
    };
    const validation::cValidacion util;
    for (const RangeCase& c : cases) {
        EXPECT_EQ(util.ValidaRangoPeriodo(q(c.text), q(c.lower), q(c.upper)), c.inside)
            << c.text << " in " << c.lower << " .. " << c.upper;
    }
}

// The same result variable is reused, and the second call sets it to false, so this overload
// writes the result whichever way it goes.
TEST(ValidaRangoPeriodo, UpperBoundAsDateAndResultByReference) {
    const validation::cValidacion util;
    EXPECT_TRUE(util.ValidaRangoPeriodo(q("12/2009"), q("01/2009"), QDate(2009, 12, 31)));
    EXPECT_FALSE(util.ValidaRangoPeriodo(q("12/2009"), q("01/2009"), QDate()));
    bool result = false;
    util.ValidaRangoPeriodo(q("03/2009"), q("01/2009"), QDate(2009, 12, 31), result);
    EXPECT_TRUE(result);
    util.ValidaRangoPeriodo(q("03/2010"), q("01/2009"), QDate(2009, 12, 31), result);
    EXPECT_FALSE(result);
}

// flag is passed only to ValidaNumero, where it allows an amount with a point; the
// letter-and-digit table leaves it false.
struct TextCase {
    const char* text;
    bool flag;
    bool accepted;
};

// Without the flag only ASCII digits pass, with leading zeros kept; any space, tab, no-break
// space, sign, point or comma fails, and so does empty text. With the flag, commas may group
// thousands before a single point, and the point may lead or trail ("5." and ".5"). A lone point,
// two points, a minus, or a comma after the point or at the start all fail.
TEST(ValidaNumero, DigitsOnlyOrAnAmount) {
    const TextCase cases[] = {
        {"12345678", false, true}, {"00456789", false, true}, {" 123 ", false, false},
        {"123 ", false, false},    {"123\u00A0", false, false}, {"\u00A0123", false, false},
        {"1\u00A0234", true, false}, {"12.50\u00A0", true, false}, {"12\t", false, false},
        {"", false, false},        {"   ", false, false},     {"12.5", false, false},
        {"-12", false, false},     {"12a", false, false},     {"1 2", false, false},
        {"1,234", false, false},   {"12.5", true, true},      {"1,234.50", true, true},
        {".5", true, true},        {"5.", true, true},        {".", true, false},
        {"1.2.3", true, false},    {"-12.5", true, false},    {"1.234,5", true, false},
        {",5", true, false},       {"", true, false},
    };
    const validation::cValidacion util;
    for (const TextCase& c : cases) {
        EXPECT_EQ(util.ValidaNumero(q(c.text), c.flag, 0, 0), c.accepted)
            << '"' << c.text << '"' << (c.flag ? " with point" : "");
    }
}

// Only ASCII letters of either case and digits pass; Ñ, a hyphen, inner or outer spaces and empty
// text all fail.
TEST(ValidaAlfanumerico, LettersAndDigits) {
    const TextCase cases[] = {
        {"AB12345", false, true}, {"ab12", false, true},    {"1234567", false, true},
        {" X99 ", false, false},  {"X99\u00A0", false, false}, {"", false, false}, {"  ", false, false},
        {"AB-123", false, false}, {"AB 123", false, false}, {"ÑA12", false, false},
    };
    const validation::cValidacion util;
    for (const TextCase& c : cases) {
        EXPECT_EQ(util.ValidaAlfanumerico(q(c.text), 0, 0), c.accepted) << '"' << c.text << '"';
    }
}

// The file is created empty and closed first, so only its existence is tested. A missing name, a
// directory and an empty path all give false.
TEST(ExisteArchivoFisico, OnlyExistingFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("00000001.PRN"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.close();
    const validation::cValidacion util;
    EXPECT_TRUE(util.ExisteArchivoFisico(file));
    EXPECT_FALSE(util.ExisteArchivoFisico(dir.filePath(QStringLiteral("00000002.PRN"))));
    EXPECT_FALSE(util.ExisteArchivoFisico(dir.path()));
    EXPECT_FALSE(util.ExisteArchivoFisico(QString()));
}

} // namespace
