/*
 * Builds the balance-to-pay notice by comparing the typed debt with the typed payment and naming
 * the income type with the given phrase.
 */
#include "returnform/validation/saldo_a_pagar.h"

#include "platform/text/vb_number.h"

namespace returnform::validation {

namespace {

QString exceso(const QString& frase) {
    return QStringLiteral("El importe a pagar ") + frase + QStringLiteral(" tiene un exceso\n");
}

} // namespace

QString SaldoaPagar(const QString& deuda, const QString& pago, const QString& frase) {
    const std::optional<vb::Decimal> debt = vb::parseNumber(deuda);
    const std::optional<vb::Decimal> payment = vb::parseNumber(pago);
    QString result;
    // If both amounts parse, debt 100 with payment 150 gives the excess notice and debt 150 with
    // payment 100 gives the order of payment. Equal amounts give nothing, and so does a payment of
    // "0" against a negative debt.
    if (debt && payment && !(pago == u"0" && debt->isNegative())) {
        if (*debt < *payment)
            result = exceso(frase);
        else if (*payment < *debt)
            result = QStringLiteral("KAVEL generará una orden de pago ") + frase + u'\n';
    }
    // An empty debt with a positive payment gives the excess notice in place of any earlier
    // result.
    if (deuda.isEmpty() && payment && *payment > vb::Decimal(0))
        result = exceso(frase);
    return result;
}

} // namespace returnform::validation
