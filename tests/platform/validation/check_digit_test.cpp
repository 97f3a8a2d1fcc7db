#include "platform/validation/validacion.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

struct RucCase {
    const char* number;
    bool valid;
};

// Check digits worked out by hand with the weights 5,4,3,2,7,6,5,4,3,2:
// 2010006660: 10+0+3+0+0+0+30+24+18+0 = 85, 85 mod 11 = 8, 11-8 = 3.
// 1000000000: 5, 11-5 = 6.  1000000009: 5+18 = 23, 23 mod 11 = 1, r = 10 -> 0.
// 2000000006: 10+12 = 22, 22 mod 11 = 0, r = 11 -> 1.  0000000000: r = 11 -> 1.
TEST(ValidaRUC, ChecksElevenDigitsAndTheCheckDigit) {
    const RucCase cases[] = {
        {"20100066603", true},
        {"20100066604", false},
        {"10000000006", true},
        {"10000000001", false},
        {"10000000090", true},
        {"10000000099", false},
        {"20000000061", true},
        {"20000000060", false},
        {"00000000001", true},
        {"00000000000", false},
        {"20131312955", true},
        {"10456789124", true},
        {"2010006660", false},
        {"201000666031", false},
        {"2010006660A", false},
        {"20100 66603", false},
        {" 20100066603", false},
        {"20100066603 ", false},
        {"", false},
        {"２0100066603", false},
    };
    const validation::cValidacion util;
    for (const RucCase& c : cases) {
        EXPECT_EQ(util.ValidaRUC(QString::fromUtf8(c.number)), c.valid) << '"' << c.number << '"';
    }
}

TEST(AgregaDigitoControl, AppendsTheModulus11DigitOfTheDigits) {
    const validation::cValidacion util;
    // For ten digits it is the taxpayer number's own check digit.
    for (const char* ruc : {"20100066603", "10000000090", "20000000061", "20131312955"}) {
        const QString number = QString::fromLatin1(ruc);
        EXPECT_EQ(util.AgregaDigitoControl(number.left(10)), number);
    }
    // Weights 2..7 repeat from the right over longer texts: form number and taxpayer number.
    EXPECT_EQ(util.AgregaDigitoControl(QStringLiteral("772420100066603")).toStdString(), "7724201000666035");
    EXPECT_EQ(util.AgregaDigitoControl(QStringLiteral("12")).toStdString(), "124");
    // Characters that are not digits take no part but stay in the text.
    EXPECT_EQ(util.AgregaDigitoControl(QStringLiteral("7724-2010 0066603")).toStdString(),
              "7724-2010 00666035");
    EXPECT_EQ(util.AgregaDigitoControl(QString()).toStdString(), "1");
}

TEST(CheckDigitModulo11, IsAlwaysOneDigit) {
    for (int n = 0; n < 2000; ++n) {
        const int digit = validation::checkDigitModulo11(QString::number(n * 7919));
        EXPECT_GE(digit, 0);
        EXPECT_LE(digit, 9);
    }
}

} // namespace
