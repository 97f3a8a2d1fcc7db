#pragma once

// Private to platform/text: the digit arithmetic shared by the parsers and the formatter.

#include "platform/text/vb_decimal.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace vb::detail {

constexpr Int128 powerOfTen(int n) {
    Int128 p = 1;
    for (int i = 0; i < n; ++i) {
        p *= 10;
    }
    return p;
}

// The raw value (scaled by 10^4) of digits x 10^exponent, the digits being plain ASCII digits.
// Digits past the fourth decimal are rounded half away from zero. Empty when it does not fit.
std::optional<Int128> rawFromDigits(QStringView digits, long long exponent);

// Decimal digits of a non-negative value, without leading zeros ("0" for zero).
QString digitsOf(Int128 value);

// A number as it was written, before any rounding: digits x 10^exponent, and its sign.
struct WrittenNumber {
    QString digits;
    long long exponent = 0;
    bool negative = false;

    bool isZero() const;
};

// The whole text read as parseNumber reads it, without rounding. Empty for anything else.
std::optional<WrittenNumber> readNumber(QStringView text);

} // namespace vb::detail
