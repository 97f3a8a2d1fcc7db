/*
 * Unit tests for the amount, period, order and date text helpers and the Enter check on amounts.
 * Each helper is called with plain strings and the returned text is compared; only the Enter test
 * needs the payments fixture, whose shell records any message shown. Amounts show bare with two
 * decimals while being edited, and with thousands separators after the field is left.
 */
#include "details/common/amounts.h"
#include "details/payments/payment_checks.h"
#include "tests/support/payments_fixture.h"

#include <gtest/gtest.h>

namespace details::payments {
namespace {

// One row per input: the text the amount box should show on gaining focus and on losing it.
struct Paso {
    const char* entrada;
    const char* alEntrar;
    const char* alSalir;
};

TEST(AmountBox, EnterAndLeave) {
    const Paso pasos[] = {
        {"", "", ""},
        {"1234567.5", "1234567.50", "1,234,567.50"},
        {"1,234,567.50", "1234567.50", "1,234,567.50"},
        {"abc", "abc", "0.00"},
        {"0", "0.00", "0.00"},
        {".", "0.00", "0.00"},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.entrada);
        EXPECT_EQ(textoAlEntrar(QString::fromLatin1(p.entrada)), QString::fromLatin1(p.alEntrar));
        EXPECT_EQ(textoAlSalir(QString::fromLatin1(p.entrada)), QString::fromLatin1(p.alSalir));
    }
    // With blankBecomesZero an empty box shows "0.00" on entering, where the default rule in the
    // first row above leaves it empty.
    EXPECT_EQ(textoAlEntrar("", {.blankBecomesZero = true}), "0.00");
}

// teclaMonto returns the key to accept, or 0 to drop it: a second point, a point into "0.00" and a
// letter are all dropped.
TEST(AmountBox, KeysAndChangeFix) {
    EXPECT_EQ(teclaMonto("12", u'.'), u'.');
    EXPECT_EQ(teclaMonto("1.2", u'.'), 0);
    EXPECT_EQ(teclaMonto("0.00", u'.'), 0);
    EXPECT_EQ(teclaMonto("1", u'a'), 0);
    EXPECT_EQ(teclaMonto("1", u'7'), u'7');
    // All three rules on make a lone "." become "0."; with default rules nothing is corrected.
    const AmountBoxRules variante{true, true, true};
    EXPECT_EQ(correccionAlCambiar(".", variante), std::optional<QString>("0."));
    EXPECT_EQ(correccionAlCambiar("12", variante), std::nullopt);
    EXPECT_EQ(correccionAlCambiar(".", {}), std::nullopt);
}

TEST(AmountBox, StoredTextsAndPeriods) {
    EXPECT_EQ(montoAlmacenado("1,234.5"), "1234.50");
    EXPECT_EQ(montoAlmacenado(""), "");
    EXPECT_EQ(montoMostrado(QVariant("-5")), "");
    EXPECT_EQ(montoMostrado(QVariant("1234")), "1,234.00");
    EXPECT_EQ(periodoAlmacenado("03/2009"), "200903");
    EXPECT_EQ(periodoMostrado("200912"), "12/2009");
    EXPECT_EQ(ordenAlSalir("0000"), "0");
    EXPECT_EQ(ordenAlSalir(""), "0");
    EXPECT_EQ(ordenAlSalir("00123"), "123");
    EXPECT_EQ(fechaAlmacenada("15/04/2009"), QVariant("2009-04-15"));
    EXPECT_EQ(fechaMostrada(QVariant("2009-04-15")), "15/04/2009");
}

class EnterTest : public fixtures::PaymentsFixture {};

// "1234567890.12" is 10 integer digits and 2 decimals, the most allowed; 11 integer digits are
// refused with a message.
TEST_F(EnterTest, EnterMovesOnWithinTheLimits) {
    EXPECT_TRUE(enterAvanza("1234567890.12"));
    EXPECT_TRUE(shell().messages().empty());
    EXPECT_FALSE(enterAvanza("12345678901"));
    EXPECT_EQ(ultimo(), "Registre como máximo 10 enteros y 2 decimales");
    EXPECT_FALSE(enterAvanza("0.00", {.enterNeedsValue = true}));
    EXPECT_TRUE(enterAvanza("0.00"));
}

} // namespace
} // namespace details::payments
