#pragma once

// Private to platform/text: the digit arithmetic shared by the parsers and the formatter.

#include "platform/text/vb_decimal.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace vb::detail {

// The raw value (scaled by 10^4) of digits x 10^exponent, the digits being plain ASCII digits.
// Digits past the fourth decimal are rounded half away from zero. Empty when it does not fit.
std::optional<Int128> rawFromDigits(QStringView digits, long long exponent);

// Decimal digits of a non-negative value, without leading zeros ("0" for zero).
QString digitsOf(Int128 value);

} // namespace vb::detail
