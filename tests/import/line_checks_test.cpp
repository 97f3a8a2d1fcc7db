/*
 * Table-driven tests of the checks that LineChecks::ValImporta applies to one imported line of a
 * group under a box. Each case starts from the group's valid line, overwrites the listed fields
 * and compares the verdict. It then reads back the fields, because the checks rewrite the line
 * they are given (for example "1,500.00" becomes "1500.00"). Further tests cover control
 * characters, how periods are judged against the context's year, and the digit limits of
 * Valida_Decimal_S.
 */
#include "import/line_checks.h"
#include "tests/import/import_fixture.h"

#include <gtest/gtest.h>

namespace {

using custom_import::Campos;
using custom_import::Grupo;
using importtest::kAgente;
using importtest::kDeclarante;

// k indexes Campos directly. Every valid line leaves index 0 empty, so field numbers start at 1.
struct Field {
    int k;
    const char* value; // UTF-8; "<own>" is the declarant's number
};

// after is checked whether or not the line is accepted. "a name of blanks" is refused, yet its
// name must still read "   ".
struct Case {
    const char* name;
    Grupo grupo;
    const char* box;
    std::vector<Field> changes; // over the group's valid line
    bool accepted;
    std::vector<Field> after = {}; // fields as the checks leave them
};

QString text(const char* value) {
    // "<own>" stands for kDeclarante, a number computed at start-up that a literal cannot hold.
    // Every other value is read as UTF-8, so "PEÑA" and "MARÍA" reach the checks as those
    // characters.
    return std::string_view(value) == "<own>" ? kDeclarante : QString::fromUtf8(value);
}

// Each group's line is accepted as it stands under the boxes used here, which is what cases with
// no changes, such as "131: valid", rely on. Its period 200903 lies in 2009, and its date 20090415
// comes before the context's day.
Campos validLine(Grupo grupo) {
    std::vector<QString> f;
    switch (grupo) {
    case Grupo::Pagos:
        f = {"", "200903", "7742", "0000012345", "20090415", "50.00", "", ""};
        break;
    case Grupo::Retenciones:
        f = {"", "6", kAgente, "AGENTE SA", "200903", "100"};
        break;
    case Grupo::Recibos:
        f = {"", "6", kAgente, "PAGADOR", "200904", "2", "E001", "123", "20090410", "500"};
        break;
    case Grupo::PagosCuenta:
        f = {"", "200903", "7741", "12345", "20090415", "10", "", "", "", ""};
        break;
    case Grupo::Monto13:
    case Grupo::Monto14:
        f = {"", "120.50"};
        break;
    }
    // Padding to 41 empty fields means any index a check or a case touches exists. Monto13 and
    // Monto14 share their single amount field 1.
    f.resize(41);
    return f;
}

// The list is built once, as a function-local static. The same group is judged differently by box:
// a Pagos line with 7742 passes under 133 and is refused under 128.
const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        // Periods
        {"month 13", Grupo::Pagos, "133", {{1, "200913"}}, false},
        {"December 2008", Grupo::Pagos, "133", {{1, "200812"}}, false},
        {"period of five characters", Grupo::Pagos, "133", {{1, "20093"}}, false},
        // Order numbers
        {"order 0", Grupo::Pagos, "133", {{3, "0"}}, false},
        {"order of 11 characters", Grupo::Pagos, "133", {{3, "12345678901"}}, false},
        {"order beyond 32 bits", Grupo::Pagos, "133", {{3, "2147483648"}}, false},
        {"order with zeros", Grupo::Pagos, "133", {{3, "0000012345"}}, true},
        {"order with a letter", Grupo::Pagos, "133", {{3, "12A45"}}, false},
        // Amounts
        {"tax with 11 integer digits", Grupo::Pagos, "133", {{5, "12345678901"}}, false},
        {"tax with 10 integer digits", Grupo::Pagos, "133", {{5, "1234567890.12"}}, true},
        {"tax with 3 decimals", Grupo::Pagos, "133", {{5, "12.345"}}, false},
        {"tax of 0", Grupo::Pagos, "133", {{5, "0"}}, false},
        {"tax empty", Grupo::Pagos, "133", {{5, ""}}, false},
        // Amounts as they are stored: judged as any other
        {"tax 0.00", Grupo::Pagos, "133", {{5, "0.00"}}, false},
        {"tax 12345678901.00", Grupo::Pagos, "133", {{5, "12345678901.00"}}, false},
        {"tax 1234567890.00", Grupo::Pagos, "133", {{5, "1234567890.00"}}, true, {{5, "1234567890.00"}}},
        {"interest 0.00", Grupo::Pagos, "133", {{6, "0.00"}}, true, {{6, "0.00"}}},
        {"withheld 0.10", Grupo::Retenciones, "108", {{5, "0.10"}}, true},
        {"tax negative", Grupo::Pagos, "133", {{5, "-50"}}, false},
        {"tax with a comma loses it", Grupo::Pagos, "133", {{5, "1,500.00"}}, true, {{5, "1500.00"}}},
        {"interest empty", Grupo::Pagos, "133", {{6, ""}}, true, {{6, ""}}},
        {"interest not a number", Grupo::Pagos, "133", {{6, "ABC"}}, false},
        // Dates
        {"payment date in the future", Grupo::Pagos, "133", {{4, "20100401"}}, false},
        {"payment date of 31 February", Grupo::Pagos, "133", {{4, "20090231"}}, false},
        // Payment forms
        {"part 12 with 7742", Grupo::Pagos, "128", {{2, "7742"}}, false},
        {"part 12 with 7746", Grupo::Pagos, "128", {{2, "7746"}}, false},
        {"part 12 with 7744", Grupo::Pagos, "128", {{2, "7744"}}, true},
        {"part 1 with 7746", Grupo::Pagos, "133", {{2, "7746"}}, true},
        {"part 1 with 7741", Grupo::Pagos, "133", {{2, "7741"}}, false},
        // archive part 8
        {"part 8, 7742 empties 5 to 7",
         Grupo::PagosCuenta,
         "127",
         {{2, "7742"}, {5, "10"}, {6, "5"}, {7, "3"}, {8, "20"}},
         true,
         {{5, ""}, {6, ""}, {7, ""}}},
        {"part 8, 7742 with field 8 of 0", Grupo::PagosCuenta, "127", {{2, "7742"}, {8, "0"}}, false},
        {"part 8, 7741 blank field 8 becomes 0", Grupo::PagosCuenta, "127", {{8, ""}}, true, {{8, "0"}}},
        {"part 8, 7746 not in the list", Grupo::PagosCuenta, "127", {{2, "7746"}, {8, "20"}}, false},
        {"part 8, order number with a no-break space", Grupo::PagosCuenta, "127", {{3, "1\u00A0"}}, false},
        {"part 8, amount with a no-break space", Grupo::PagosCuenta, "127", {{5, "10\u00A0"}}, false},
        // Box 108
        {"108: 06 with 10 characters", Grupo::Retenciones, "108", {{1, "06"}, {2, "2010000000"}}, false},
        {"108: 6 with an invalid number", Grupo::Retenciones, "108", {{2, "20100000001"}}, true, {{1, "80"}}},
        {"108: 6 with a valid number", Grupo::Retenciones, "108", {}, true, {{1, "6"}}},
        {"108: 00 with 7 characters", Grupo::Retenciones, "108", {{1, "00"}, {2, "1234567"}}, false},
        {"108: 0 with 8 digits", Grupo::Retenciones, "108", {{1, "0"}, {2, "12345678"}}, true, {{1, "80"}}},
        {"108: 0 with letters", Grupo::Retenciones, "108", {{1, "0"}, {2, "AB345678"}}, true, {{1, "0"}}},
        {"108: type 1", Grupo::Retenciones, "108", {{1, "1"}}, false},
        // A no-break space (0xA0) is no blank and no digit: it stays and fails where digits are due.
        {"108: 0 with a no-break space after 7 digits",
         Grupo::Retenciones,
         "108",
         {{1, "0"}, {2, "1234567\u00A0"}},
         true,
         {{1, "0"}}},
        // Boxes 111, 130, 131, 522
        {"111: invalid number", Grupo::Retenciones, "111", {{2, "20100000001"}}, false},
        {"130: the declarant's own", Grupo::Retenciones, "130", {{2, "<own>"}}, false},
        {"131: valid", Grupo::Retenciones, "131", {}, true},
        {"522: type 0 with a valid number", Grupo::Retenciones, "522", {{1, "0"}}, true},
        {"522: field 4 not looked at", Grupo::Retenciones, "522", {{4, "XX"}}, true},
        {"111: period looked at", Grupo::Retenciones, "111", {{4, "XX"}}, false},
        // archive part 3
        {"voucher type 05", Grupo::Recibos, "107", {{5, "05"}}, false},
        {"voucher type not a number", Grupo::Recibos, "107", {{5, "X"}}, false},
        {"series E001 in 2009", Grupo::Recibos, "107", {}, true},
        {"series 0E01 in 2009", Grupo::Recibos, "107", {{6, "0E01"}}, false},
        {"series 12AB issued 15/10/2008", Grupo::Recibos, "107", {{6, "12AB"}, {8, "20081015"}}, false},
        {"series 0012 issued 15/10/2008", Grupo::Recibos, "107", {{6, "0012"}, {8, "20081015"}}, true},
        {"issued in April for March", Grupo::Recibos, "107", {{4, "200903"}}, false},
        {"credit note -150", Grupo::Recibos, "107", {{5, "07"}, {9, "-150"}}, true, {{9, "150"}}},
        {"receipt -150", Grupo::Recibos, "107", {{9, "-150"}}, false},
        {"credit note 1,500", Grupo::Recibos, "107", {{5, "07"}, {9, "1,500"}}, true, {{9, "1500"}}},
        {"credit note (150)", Grupo::Recibos, "107", {{5, "7"}, {9, "(150)"}}, true, {{9, "150"}}},
        {"credit note 12A45", Grupo::Recibos, "107", {{5, "07"}, {9, "12A45"}}, false, {{9, "12A45"}}},
        {"credit note 1234.5A", Grupo::Recibos, "107", {{5, "07"}, {9, "1234.5A"}}, false},
        {"receipt 0,500 is not zero", Grupo::Recibos, "107", {{9, "0,500"}}, true, {{9, "0500"}}},
        {"voucher number of 9 digits", Grupo::Recibos, "107", {{7, "123456789"}}, false},
        {"voucher number with a no-break space", Grupo::Recibos, "107", {{7, "123\u00A0"}}, false},
        {"series with a no-break space issued 15/10/2008",
         Grupo::Recibos,
         "107",
         {{6, "001\u00A0"}, {8, "20081015"}},
         false},
        {"06 with 10 characters", Grupo::Recibos, "107", {{1, "06"}, {2, "2010000000"}}, false},
        {"00 with 8 digits", Grupo::Recibos, "107", {{1, "00"}, {2, "12345678"}}, true, {{1, "80"}}},
        {"period of 5 characters", Grupo::Recibos, "107", {{4, "20094"}}, false},
        // Names
        {"PEÑA", Grupo::Retenciones, "108", {{3, "PEÑA"}}, true, {{3, "PEÑA"}}},
        {"MARÍA", Grupo::Retenciones, "108", {{3, "MARÍA"}}, true, {{3, "MAR A"}}},
        {"A/B", Grupo::Retenciones, "108", {{3, "A/B"}}, true, {{3, "A B"}}},
        {"blanks around a name kept whole stay",
         Grupo::Retenciones,
         "108",
         {{3, " AGENTE SA  "}},
         true,
         {{3, " AGENTE SA  "}}},
        {"a blanked name is stored trimmed", Grupo::Retenciones, "108", {{3, "  A/B "}}, true, {{3, "A B"}}},
        {"a name of blanks", Grupo::Retenciones, "108", {{3, "   "}}, false, {{3, "   "}}},
        {"a bare slash", Grupo::Retenciones, "108", {{3, "/"}}, false},
        {"A\\B, A\"B, A~B and a tab",
         Grupo::Retenciones,
         "108",
         {{3, "A\\B\"C~D\tE"}},
         true,
         {{3, "A B C D E"}}},
        {"braces and underscore kept", Grupo::Retenciones, "108", {{3, "A{B}_C"}}, true, {{3, "A{B}_C"}}},
        {"41 characters",
         Grupo::Retenciones,
         "108",
         {{3, "ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJA"}},
         false},
        {"40 characters", Grupo::Retenciones, "108", {{3, "ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ"}}, true},
        {"empty name", Grupo::Retenciones, "108", {{3, ""}}, false},
        // Single amounts
        {"part 13 amount", Grupo::Monto13, "152", {}, true},
        {"part 14 zero", Grupo::Monto14, "167", {{1, "0"}}, false},
        {"part 14 empty", Grupo::Monto14, "167", {{1, ""}}, false},
    };
    return all;
}

// The context fixes the declarant, the year 2009 and the day 2010-03-15. So "payment date in the
// future" (20100401) falls after that day, and 200812 falls outside the year. A new LineChecks is
// built for each case, so nothing judged in one case can sway the next.
TEST(ValImporta, TheChecksOfImportedLines) {
    const validation::cValidacion util;
    const custom_import::CheckContext context{kDeclarante, QStringLiteral("2009"), QDate(2010, 3, 15), &util};
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        Campos f = validLine(c.grupo);
        for (const Field& change : c.changes)
            f.at(static_cast<std::size_t>(change.k)) = text(change.value);
        EXPECT_EQ(custom_import::LineChecks(context).ValImporta(c.grupo, QString::fromLatin1(c.box), f),
                  c.accepted);
        // This compares the text of the fields after the call, which is how rewrites such as the
        // comma dropped from "1,500" to "1500" are caught.
        for (const Field& after : c.after)
            EXPECT_EQ(f.at(static_cast<std::size_t>(after.k)).toStdString(), text(after.value).toStdString());
    }
}

// A control character refuses its line in every field but a name, where it becomes a blank: in a
// number of type 0 or a series nothing else would stop it, and a NUL in a key makes two numbers
// one.
TEST(ValImporta, AControlCharacterRefusesTheLineOutsideAName) {
    const validation::cValidacion util;
    const custom_import::CheckContext context{kDeclarante, QStringLiteral("2009"), QDate(2010, 3, 15), &util};
    // before and after surround the position where each control character goes. In the plain line
    // that position takes a '1', and that line must pass, so a refusal can only come from the
    // character.
    const struct {
        const char* name;
        Grupo grupo;
        const char* box;
        std::vector<Field> line; // over the group's valid line
        int k;                   // the field that takes the character
        const char* before;      // its text: the character goes between these two
        const char* after;
    } cases[] = {
        {"an agent number of type 0", Grupo::Retenciones, "108", {{1, "0"}}, 2, "102000", "A"},
        {"a payer number of type 0", Grupo::Recibos, "107", {{1, "0"}}, 2, "102000", "B"},
        {"a series", Grupo::Recibos, "107", {}, 6, "E0", "1"},
        {"field 7 of part 1, not looked at", Grupo::Pagos, "133", {}, 7, "1", "0"},
    };
    // The set holds the two ends of the low range and of the 0x7F–0x9F range, plus a tab and 0x81.
    // Each one replaces the '1' in turn.
    const char16_t controls[] = {0x00, 0x09, 0x1F, 0x7F, 0x81, 0x9F};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Campos f = validLine(c.grupo);
        for (const Field& change : c.line)
            f.at(static_cast<std::size_t>(change.k)) = text(change.value);
        const QString before = QString::fromLatin1(c.before);
        const QString after = QString::fromLatin1(c.after);
        Campos plain = f;
        plain.at(static_cast<std::size_t>(c.k)) = before + QLatin1Char('1') + after;
        // ASSERT_TRUE returns from the whole test. A plain line that fails therefore stops every
        // later case, not just this one.
        ASSERT_TRUE(custom_import::LineChecks(context).ValImporta(c.grupo, QString::fromLatin1(c.box), plain))
            << "the line is good but for the character";
        for (const char16_t control : controls) {
            Campos line = f;
            line.at(static_cast<std::size_t>(c.k)) = before + QChar(control) + after;
            EXPECT_FALSE(
                custom_import::LineChecks(context).ValImporta(c.grupo, QString::fromLatin1(c.box), line))
                << "U+" << std::hex << static_cast<int>(control);
        }
    }
    // In a name the same NUL is not refused. The line passes and "AB\0C" is rewritten to "AB C".
    Campos named = validLine(Grupo::Retenciones);
    named[3] = QStringLiteral("AB") + QChar(u'\0') + QStringLiteral("C");
    EXPECT_TRUE(
        custom_import::LineChecks(context).ValImporta(Grupo::Retenciones, QStringLiteral("108"), named));
    EXPECT_EQ(named[3], "AB C");
}

// The characters on either side of the control ranges, and those beyond the page, let a line pass.
TEST(ValImporta, TheNeighboursOfControlCharactersPass) {
    const validation::cValidacion util;
    const custom_import::CheckContext context{kDeclarante, QStringLiteral("2009"), QDate(2010, 3, 15), &util};
    // Space and '~' border the low range, U+00A0 follows 0x9F, U+00FF ends the 8-bit page and
    // U+FFFD lies beyond it. Field 7 of a Pagos line is not looked at by the other checks, so only
    // the character itself could refuse the line.
    for (const char16_t c : {u' ', u'~', u'\u00A0', u'\u00FF', u'\uFFFD'}) {
        Campos f = validLine(Grupo::Pagos);
        f[7] = QStringLiteral("1") + QChar(c) + QStringLiteral("0");
        EXPECT_TRUE(custom_import::LineChecks(context).ValImporta(Grupo::Pagos, QStringLiteral("133"), f))
            << "U+" << std::hex << static_cast<int>(c);
    }
}

// One import's checks judge its lines' periods one after another; a period judged before gives
// the same verdict again, whatever was judged in between.
TEST(ValImporta, PeriodsJudgedInTurn) {
    const validation::cValidacion util;
    const custom_import::CheckContext context{kDeclarante, QStringLiteral("2009"), QDate(2010, 3, 15), &util};
    // One LineChecks serves both passes. The second pass repeats the same sequence, so any state
    // the checks keep between calls must not change a verdict: "200903" stays in the year after
    // "201003" and "200803" were judged.
    const custom_import::LineChecks checks(context);
    const struct {
        const char* period;
        bool inYear;
    } periods[] = {
        {"200903", true},  {"201003", false}, {"200803", false}, {"200912", true},  {"200913", false},
        {"200900", false}, {"200901", true},  {"20090A", false}, {"2009-1", false}, {"2009031", false},
        {"200812", false}, {"201001", false}, {"", false},       {"2009 3", false}, {" 20093", false},
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& p : periods) {
            EXPECT_EQ(checks.periodoDelEjercicio(QString::fromLatin1(p.period)), p.inYear)
                << p.period << " pass " << pass;
        }
    }
}

// The months judged are those of the period the checks are given; a period that names no year
// lets no month pass.
TEST(ValImporta, PeriodsOfTheGivenYear) {
    // The year now comes from each case, with the day moved to 2011-03-15. A year that is not four
    // digits ("20a9", "") lets nothing pass, and neither does "0000", even for "000012", whose
    // first four characters match it.
    const validation::cValidacion util;
    const struct {
        const char* year;
        const char* period;
        bool inYear;
    } cases[] = {
        {"2010", "201003", true},  {"2010", "201012", true}, {"2010", "200912", false},
        {"20a9", "200912", false}, {"", "200912", false},    {"0000", "000012", false},
    };
    for (const auto& c : cases) {
        const custom_import::CheckContext context{kDeclarante, QString::fromLatin1(c.year),
                                                  QDate(2011, 3, 15), &util};
        EXPECT_EQ(custom_import::LineChecks(context).periodoDelEjercicio(QString::fromLatin1(c.period)),
                  c.inYear)
            << c.year << " " << c.period;
    }
}

TEST(ValImporta, EveryMonthOf2009Passes) {
    const validation::cValidacion util;
    const custom_import::CheckContext context{kDeclarante, QStringLiteral("2009"), QDate(2010, 3, 15), &util};
    for (int month = 1; month <= 12; ++month) {
        Campos f = validLine(Grupo::Pagos);
        // The month is zero-padded to two digits, so 7 gives "200907" and 12 gives "200912".
        f[1] = QStringLiteral("2009%1").arg(month, 2, 10, QLatin1Char('0'));
        EXPECT_TRUE(custom_import::LineChecks(context).ValImporta(Grupo::Pagos, QStringLiteral("133"), f))
            << month;
    }
}

// integers and decimals are the digit limits. An empty text is rewritten to "0.00" and passes,
// while every other case keeps its text. With a limit of 0 decimals, "1.5" still passes and
// "1.555" fails, and ".55" passes with no integer digits.
TEST(Valida_Decimal_S, DigitCounts) {
    struct D {
        const char* text;
        int integers, decimals;
        bool ok;
        const char* after;
    };
    for (const D& d : std::vector<D>{{"", 10, 2, true, "0.00"},
                                     {"1234567890", 10, 2, true, "1234567890"},
                                     {"12345678901", 10, 2, false, "12345678901"},
                                     {"1.5", 10, 0, true, "1.5"},
                                     {"1.555", 10, 0, false, "1.555"},
                                     {".55", 10, 2, true, ".55"}}) {
        QString t = QString::fromLatin1(d.text);
        // t is passed so that Valida_Decimal_S can rewrite it, and the next line reads the result
        // back.
        EXPECT_EQ(custom_import::Valida_Decimal_S(t, d.integers, d.decimals), d.ok) << d.text;
        EXPECT_EQ(t.toStdString(), d.after);
    }
}

} // namespace
