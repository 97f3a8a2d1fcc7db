/*
 * Tests the app's input helpers: amount normalizing, digit limits, the not-future date check, mail
 * address rules, a 16-bit counter and document numbers by type. Most tests run a table of cases
 * through one helper and tag each failed expectation with the input text. The ValidaDigitos tests
 * install a TestShell so every message box is recorded and compared rather than shown. The
 * ValidaNumDoc test needs a fully installed family database because that helper takes the database
 * as an argument.
 */
#include "app/input_checks.h"
#include "tests/support/installed_database.h"

#include <gtest/gtest.h>

namespace {

// Comma removal is written back to the caller's variable, but the "0.00" replacement shows up only
// in the returned value. For example "," leaves "" behind yet returns "0.00", while " . " keeps
// its text and still returns "0.00".
TEST(NormalizaMonto, RemovesSeparatorsAndGivesZeroForNothing) {
    const struct {
        const char* text;
        const char* result;
        const char* left; // what the caller's variable holds afterwards
    } cases[] = {
        {"1,234,567.50", "1234567.50", "1234567.50"},
        {"", "0.00", ""},
        {"0", "0.00", "0"},
        {" . ", "0.00", " . "},
        {",", "0.00", ""},
        {"0.0", "0.0", "0.0"},
        {" 12 ", " 12 ", " 12 "},
        {"1a,2b", "1A2b", "1A2b"}, // the part before a comma is turned to capitals
    };
    // Each case gets a fresh QString so the in-place edit of one case cannot leak into the next.
    for (const auto& c : cases) {
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(app::NormalizaMonto(text), QString::fromLatin1(c.result)) << c.text;
        EXPECT_EQ(text, QString::fromLatin1(c.left)) << c.text;
    }
    // SinComas shares the in-place behaviour: the caller's "1,000" becomes "1000" as well as the
    // result.
    QString text = QStringLiteral("1,000");
    EXPECT_EQ(app::SinComas(text), QStringLiteral("1000"));
    EXPECT_EQ(text, QStringLiteral("1000"));
}

// The shell is declared before the ScopedShell that installs it, so it is built first and outlives
// its installation.
class ValidaDigitosTest : public ::testing::Test {
protected:
    ui::TestShell shell;
    ui::ScopedShell installed{shell};
};

// A decimals argument of 0 behaves like a limit of two here. "1234567890.12" passes and "1.234"
// fails with the two-decimal message. Too many digits gives a Critical message; a second point
// gives one with no icon.
TEST_F(ValidaDigitosTest, LimitsTheDigitsBeforeAndAfterThePoint) {
    const ui::Message tooMany{QStringLiteral("Registre como máximo 10 enteros y 2 decimales"),
                              QStringLiteral("Validación"), ui::Icon::Critical};
    const ui::Message twoPoints{QStringLiteral("No registre mas de un punto decimal"),
                                QStringLiteral("Validación"), ui::Icon::None};
    const struct {
        const char* text;
        int decimals;
        bool passes;
        const ui::Message* message;
    } cases[] = {
        {"1234567890.12", 0, true, nullptr}, {"1234567890", 2, true, nullptr},
        {"12345678901", 0, false, &tooMany}, {"12345678901.5", 0, false, &tooMany},
        {"1.234", 0, false, &tooMany},       {"1.2.3", 0, false, &twoPoints},
        {"-123456789", 0, true, nullptr}, // the sign counts as a character
        {"-1234567890", 0, false, &tooMany}, {"12.", 0, true, nullptr},
        {".12", 0, true, nullptr},           {"abc", 0, true, nullptr}, // characters are counted, not read
    };
    for (const auto& c : cases) {
        // Messages are cleared per case so the size check counts only this case's message.
        shell.clearMessages();
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(app::ValidaDigitos(text, 10, c.decimals), c.passes) << c.text;
        if (c.message) {
            ASSERT_EQ(shell.messages().size(), 1u) << c.text;
            EXPECT_EQ(shell.messages().front(), *c.message) << c.text;
        } else {
            EXPECT_TRUE(shell.messages().empty()) << c.text;
        }
    }
}

// Unlike NormalizaMonto, ValidaDigitos writes the zero back into the caller's empty string.
TEST_F(ValidaDigitosTest, EmptyTextBecomesZeroAndPasses) {
    QString text;
    EXPECT_TRUE(app::ValidaDigitos(text, 10));
    EXPECT_EQ(text, QStringLiteral("0.00"));
    // The result of NormalizaMonto can be checked directly.
    EXPECT_FALSE(app::ValidaDigitos(app::NormalizaMonto(QStringLiteral("123,456,789,012")), 10, 2));
    EXPECT_TRUE(app::ValidaDigitos(app::NormalizaMonto(QStringLiteral("1,234.5")), 10, 2));
    // Three decimals allowed when asked.
    EXPECT_TRUE(app::ValidaDigitos(QStringLiteral("1.234"), 10, 3));
    // Only the call on "123,456,789,012" should have complained: after normalizing it has 12
    // integer digits against a limit of 10.
    EXPECT_EQ(shell.messages().size(), 1u);
    EXPECT_EQ(shell.messages().front().text, QStringLiteral("Registre como máximo 10 enteros y 2 decimales"));
}

// With the "NOTAS" context an amount of zero, or an empty one, fails without any message box,
// while a real amount still passes.
TEST_F(ValidaDigitosTest, NotesContextRefusesZeroSilently) {
    QString zero = QStringLiteral("0.00");
    EXPECT_FALSE(app::ValidaDigitos(zero, 10, 2, QStringLiteral("NOTAS")));
    QString empty;
    EXPECT_FALSE(app::ValidaDigitos(empty, 10, 2, QStringLiteral("NOTAS")));
    QString amount = QStringLiteral("15.5");
    EXPECT_TRUE(app::ValidaDigitos(amount, 10, 2, QStringLiteral("NOTAS")));
    EXPECT_TRUE(shell.messages().empty());
}

// Today is fixed at 15/03/2010 so the cases do not depend on the clock. An impossible date like
// 31/02/2010, the empty mask "__/__/____" and an empty string are all reported as not future.
TEST(ValidaFechaNoFutura, ComparesYearMonthAndDayWithToday) {
    const QDate today(2010, 3, 15);
    const struct {
        const char* date;
        bool notFuture;
    } cases[] = {
        {"15/03/2010", true},  {"16/03/2010", false}, {"14/03/2010", true},
        {"01/04/2010", false}, {"31/12/2009", true},  {"01/01/2011", false},
        {"31/02/2010", true},  {"__/__/____", true},  {"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::ValidaFechaNoFutura(QString::fromLatin1(c.date), today), c.notFuture) << c.date;
}

// Surrounding blanks and letter case do not matter. The last label takes two or three letters, and
// the labels after the at sign take letters only, at least two each. Before the at sign, a point,
// underscore or hyphen may not be doubled, adjacent to another, or stand just before the at sign.
// A non-ASCII letter is refused.
TEST(ValidaCorreo, AcceptsAndRefusesAddresses) {
    const struct {
        const char* address;
        bool valid;
    } cases[] = {
        {"juan.perez@correo.com", true},
        {"  Juan.Perez@Correo.COM.PE  ", true},
        {"ana_luz-2@mi.dominio.pe", true},
        {"ab@cd.ef", true},
        {"juan@correo.info", false}, // last label of four letters
        {"juan@c.com", false},       // a label of one letter after the at sign
        {"juan@correo1.com", false}, // a digit after the at sign
        {"juan@@correo.com", false},
        {"ju@an@correo.com", false},
        {"juan..perez@correo.com", false},
        {"juan.@correo.com", false}, // a point right before the at sign
        {"juan-_perez@correo.com", false},
        {"juancorreo.com", false},
        {"juan@correo", false},
        {"juan@correo.c", false},
        {"juan@correo-x.com", false},
        {"peña@correo.com", false},
        {"", false},
        {"   ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::ValidaCorreo(QString::fromUtf8(c.address)), c.valid) << c.address;
}

// The counter is changed in place and the new value is returned as text. 32700 + 100 = 32800
// exceeds the int16 maximum of 32767, so the call throws and the counter keeps 32700.
TEST(IncrementaContador, AddsInPlaceAndRefusesOverflow) {
    std::int16_t counter = 100;
    EXPECT_EQ(app::IncrementaContador(counter, 250), QStringLiteral("350"));
    EXPECT_EQ(counter, 350);
    EXPECT_EQ(app::IncrementaContador(counter, -400), QStringLiteral("-50"));
    counter = 32700;
    EXPECT_THROW(app::IncrementaContador(counter, 100), std::overflow_error);
    EXPECT_EQ(counter, 32700);
}

class ValidaNumDocTest : public ::testing::Test {
protected:
    InstalledDatabase env;
};

// The type code is accepted with or without its leading zero ("06" and "6"). Blank numbers, blank
// types and unknown types are refused.
TEST_F(ValidaNumDocTest, NumberMustFitItsDocumentType) {
    const struct {
        const char* type;
        const char* number;
        bool valid;
    } cases[] = {
        {"06", "20100047218", true}, // RUC: exactly 11 digits
        {"6", "20100047218", true},
        {"06", "2010004721", false},
        {"06", "2010004721A", false}, // digits only
        {"07", "AB12345", true},      // passport: at most 12, letters and digits
        {"07", "AB1234567890", true},
        {"07", "AB12345678901", false},
        {"01", "12345678", true}, // DNI: exactly 8 digits
        {"01", "1234567", false},
        {"", "12345678", false},
        {"06", "", false},
        {"06", "   ", false},
        {"42", "12345678", false}, // no such type
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            app::ValidaNumDoc(env.database(), QString::fromLatin1(c.type), QString::fromLatin1(c.number)),
            c.valid)
            << c.type << " " << c.number;
    }
    // Refusals are silent: no case may leave a message in the fixture's shell.
    EXPECT_TRUE(env.shell().messages().empty());
}

} // namespace
