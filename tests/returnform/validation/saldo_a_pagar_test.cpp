#include "returnform/validation/saldo_a_pagar.h"

#include <gtest/gtest.h>

namespace {

using returnform::validation::SaldoaPagar;

const QString kCapital = QStringLiteral("por Rentas de Capital ");
const QString kTrabajo = QStringLiteral("por rentas de trabajo y/o fuente extranjera");

TEST(SaldoaPagar, TellsOfAnExcessOrAnOrderOfPayment) {
    const struct {
        const char* debt;
        const char* payment;
        const QString& phrase;
        const char* notice;
    } cases[] = {
        // The capital phrase ends in a blank: two blanks before "tiene".
        {"1,000", "1,200", kCapital, "El importe a pagar por Rentas de Capital  tiene un exceso\n"},
        {"1,000", "800", kTrabajo,
         "KAVEL generará una orden de pago por rentas de trabajo y/o fuente extranjera\n"},
        {"1,000", "1,200", kTrabajo,
         "El importe a pagar por rentas de trabajo y/o fuente extranjera tiene un exceso\n"},
        {"1,500", "1,500", kCapital, ""},
        {"1500", "1,500", kCapital, ""},
        // No debt box: only a positive payment is an excess.
        {"", "500", kCapital, "El importe a pagar por Rentas de Capital  tiene un exceso\n"},
        {"", "", kCapital, ""},
        {"", "0", kCapital, ""},
        // No payment text: nothing to compare.
        {"1,000", "", kCapital, ""},
        {"1,000", "abc", kCapital, ""},
        // A refund (negative debt) with nothing to pay is no excess.
        {"(300)", "0", kCapital, ""},
        {"(300)", "0.0", kCapital, "El importe a pagar por Rentas de Capital  tiene un exceso\n"},
        {"(300)", "100", kCapital, "El importe a pagar por Rentas de Capital  tiene un exceso\n"},
        {"0", "0", kTrabajo, ""},
        {" ", "100", kTrabajo, ""}, // a blank debt is not the empty text and is no number
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaldoaPagar(QString::fromUtf8(c.debt), QString::fromUtf8(c.payment), c.phrase),
                  QString::fromUtf8(c.notice))
            << c.debt << " / " << c.payment;
}

} // namespace
