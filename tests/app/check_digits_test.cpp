#include "app/check_digits.h"

#include <gtest/gtest.h>

namespace {

TEST(DigitoVerificador, AppendsTheModulus11DigitOfTheText) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"123", "1236"},           // 3x2 + 2x3 + 1x4 = 16; 11 - 5 = 6
        {"31", "311"},             // sum 11: r = 11 gives 1
        {"6", "60"},               // sum 12: r = 10 gives 0
        {"1A3", "1A31"},           // the letter counts 0 but stays
        {"12345678", "123456785"}, // a control number and its own digit
        {"", ""},
        {"    ", ""},
        {"  123  ", "1236"}, // trimmed first
    };
    for (const auto& c : cases) {
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(app::DigitoVerificador(text), QString::fromLatin1(c.expected)) << c.text;
    }
}

TEST(DigitoVerificador, KeepsOnlyTheFirst17CharactersInTheCallersText) {
    QString text = QStringLiteral("12345678901234567890");
    const QString result = app::DigitoVerificador(text);
    EXPECT_EQ(text, QStringLiteral("12345678901234567"));
    EXPECT_EQ(result.left(17), text);
    EXPECT_EQ(result.size(), 18);

    QString padded = QStringLiteral("  123 ");
    app::DigitoVerificador(padded);
    EXPECT_EQ(padded, QStringLiteral("123"));
}

TEST(CalculaVerificador, BindsTheOrderNumberToTheControlNumber) {
    QString control = QStringLiteral("12345678");
    EXPECT_EQ(app::CalculaVerificador(control, QStringLiteral("87654321")), QStringLiteral("57"));
    EXPECT_EQ(control, QStringLiteral("12345678"));

    // A control number shorter than 8 has no ninth character: a one-character code.
    EXPECT_EQ(app::CalculaVerificador(QStringLiteral("1234567"), QStringLiteral("87654321")).size(), 1);
}

TEST(CalculaVerificador, CharactersPastThe17thTakeNoPart) {
    // With a ten-character order number the first digit and the last order character fall off.
    const QString a = app::CalculaVerificador(QStringLiteral("12345678"), QStringLiteral("8765432100"));
    const QString b = app::CalculaVerificador(QStringLiteral("12345678"), QStringLiteral("8765432109"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.size(), 2);
}

TEST(ValidaVerificador, ComparesTheTypedCodeExactly) {
    QString control = QStringLiteral("12345678");
    const QString order = QStringLiteral("87654321");
    EXPECT_TRUE(app::ValidaVerificador(control, order, QStringLiteral("57")));
    for (const char* typed : {"75", "5", "57 ", " 57", ""})
        EXPECT_FALSE(app::ValidaVerificador(control, order, QString::fromLatin1(typed))) << typed;
}

} // namespace
