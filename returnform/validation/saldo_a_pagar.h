#pragma once

#include <QString>

namespace returnform::validation {

// The phrases that name the income type in the balance-to-pay notices.
inline constexpr char16_t kFraseCapital[] = u"por Rentas de Capital ";
inline constexpr char16_t kFraseTrabajo[] = u"por rentas de trabajo y/o fuente extranjera";

// The notice on the amount the declarant will pay against the balance of the debt: empty when
// there is nothing to tell, else the excess or the order-of-payment notice ended by a line feed.
// Both texts are read as typed amounts (thousands separators, parentheses for negatives).
QString SaldoaPagar(const QString& deuda, const QString& pago, const QString& frase);

} // namespace returnform::validation
