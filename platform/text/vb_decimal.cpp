/*
 * Implements Decimal as a 128-bit integer counting ten-thousandths, so 1.5 is held as 15000. parse
 * turns text into a digit string and a power-of-ten exponent, and rawFromDigits turns those into
 * the scaled integer with one rounding; digitsOf writes integers back. Arithmetic uses the
 * compiler's overflow-checked builtins and throws through throwOverflow, and the rounding in
 * round, multiplication and division goes through roundQuotient, half away from zero.
 */
#include "platform/text/vb_decimal.h"

#include "platform/text/decimal_digits.h"
#include "platform/text/runtime_errors.h"

#include <QVarLengthArray>
#include <array>
#include <limits>
#include <stdexcept>

namespace vb {

namespace {

// std::numeric_limits knows no 128-bit integers in strict ISO mode.
constexpr Int128 kMaxRaw = ((Int128{1} << 126) - 1) * 2 + 1;
// The range is -2^127 to 2^127-1; kMinRaw has no positive counterpart, which is why negation and
// magnitude check for it.
constexpr Int128 kMinRaw = -kMaxRaw - 1;

[[noreturn]] void throwOverflow() {
    throw std::overflow_error(errorText(errnum::Overflow).toStdString());
}

Int128 checkedNegate(Int128 value) {
    if (value == kMinRaw) {
        throwOverflow();
    }
    return -value;
}

Int128 magnitude(Int128 value) {
    return value < 0 ? checkedNegate(value) : value;
}

// q rounded half away from zero, given the remainder r of a division by d (all signs allowed).
Int128 roundQuotient(Int128 q, Int128 r, Int128 d, bool negative) {
    const Int128 ar = magnitude(r);
    const Int128 ad = magnitude(d);
    // This tests 2|r| >= |d| without doubling r, which could overflow; C++ division truncates
    // toward zero, so the step goes away from zero: q 2, r 5000, d 10000 gives 3.
    if (ar >= ad - ar) {
        q += negative ? -1 : 1;
    }
    return q;
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

namespace detail {

// Gives round(digits × 10^exponent × 10^4), the raw value, or nothing when that does not fit;
// digits must hold ASCII digits only.
std::optional<Int128> rawFromDigits(QStringView digits, long long exponent) {
    qsizetype first = 0;
    while (first < digits.size() && digits[first] == u'0') {
        ++first;
    }
    digits = digits.mid(first);
    if (digits.isEmpty()) {
        return Int128{0};
    }
    const long long shift = exponent + Decimal::kScale;
    qsizetype keep = digits.size();
    bool roundUp = false;
    // A negative shift drops trailing digits and rounds on the first dropped one: "12345" with
    // exponent -5 (0.12345) keeps "1234", sees 5 and gives raw 1235.
    if (shift < 0) {
        const long long drop = -shift;
        if (drop > digits.size()) {
            return Int128{0}; // below half of the last decimal place
        }
        keep = digits.size() - static_cast<qsizetype>(drop);
        roundUp = digits[keep] >= u'5';
    }
    Int128 value = 0;
    for (qsizetype i = 0; i < keep; ++i) {
        const int digit = digits[i].unicode() - u'0';
        if (__builtin_mul_overflow(value, Int128{10}, &value) ||
            __builtin_add_overflow(value, Int128{digit}, &value)) {
            return std::nullopt;
        }
    }
    if (roundUp && __builtin_add_overflow(value, Int128{1}, &value)) {
        return std::nullopt;
    }
    // Each multiplication is overflow-checked, so a nonzero value stops within 39 steps however
    // large the shift.
    for (long long i = 0; i < shift; ++i) {
        if (value == 0) {
            break;
        }
        if (__builtin_mul_overflow(value, Int128{10}, &value)) {
            return std::nullopt;
        }
    }
    return value;
}

QString digitsOf(Int128 value) {
    if (value == 0) {
        return QStringLiteral("0");
    }
    // Only positive values produce digits; 48 places exceed the 39 digits of the largest 128-bit
    // value.
    std::array<char16_t, 48> buffer{};
    auto pos = buffer.size();
    while (value > 0) {
        buffer[--pos] = static_cast<char16_t>(u'0' + static_cast<int>(value % 10));
        value /= 10;
    }
    return QString::fromUtf16(buffer.data() + pos, static_cast<qsizetype>(buffer.size() - pos));
}

} // namespace detail

std::optional<Decimal> Decimal::parse(QStringView text) {
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    // An amount's digits, held on the stack.
    QVarLengthArray<char16_t, 64> digits;
    // exponent counts the digits after the point, so "-1.50" gives digits "150", exponent -2 and
    // raw -15000; a second point, a blank or no digits at all gives nothing.
    long long exponent = 0;
    bool seenPoint = false;
    for (const QChar c : text) {
        if (isAsciiDigit(c)) {
            digits.append(c.unicode());
            if (seenPoint) {
                --exponent;
            }
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    const auto raw = detail::rawFromDigits(QStringView(digits.constData(), digits.size()), exponent);
    if (!raw) {
        return std::nullopt;
    }
    // The raw value from rawFromDigits is never negative, so negating it cannot overflow.
    return fromRaw(negative ? -*raw : *raw);
}

double Decimal::toDouble() const {
    return static_cast<double>(raw_) / static_cast<double>(kFactor);
}

QString Decimal::toString() const {
    const Int128 m = magnitude(raw_);
    QString text = detail::digitsOf(m / kFactor);
    // The fraction is padded to four places, then stripped of trailing zeros: raw 10410 gives "1"
    // and "0410", then "1.041".
    QString fraction = detail::digitsOf(m % kFactor).rightJustified(kScale, u'0');
    while (fraction.endsWith(u'0')) {
        fraction.chop(1);
    }
    if (!fraction.isEmpty()) {
        text += u'.' + fraction;
    }
    return raw_ < 0 ? u'-' + text : text;
}

Decimal Decimal::round(int decimals) const {
    if (decimals >= kScale) {
        return *this;
    }
    if (decimals < 0) {
        decimals = 0;
    }
    const Int128 unit = detail::powerOfTen(kScale - decimals);
    // A value with no more places than asked, the usual amount, stays as it is; in 64 bits when it
    // fits, since 128-bit division costs several times more.
    const bool fits =
        raw_ >= std::numeric_limits<std::int64_t>::min() && raw_ <= std::numeric_limits<std::int64_t>::max();
    if (fits ? static_cast<std::int64_t>(raw_) % static_cast<std::int64_t>(unit) == 0 : raw_ % unit == 0) {
        return *this;
    }
    // With two decimals the unit is 100: raw 12345 (1.2345) leaves remainder 45, under half of
    // 100, so the result is 12300, that is 1.23.
    const Int128 q = roundQuotient(raw_ / unit, raw_ % unit, unit, raw_ < 0);
    Int128 result = 0;
    // Rounding up next to the range's end can push the product past it.
    if (__builtin_mul_overflow(q, unit, &result)) {
        throwOverflow();
    }
    return fromRaw(result);
}

std::int64_t Decimal::toInt64() const {
    // round(0) leaves a multiple of kFactor, so the division is exact: 2.5 gives 3 and -2.5 gives
    // -3.
    const Int128 units = round(0).raw_ / kFactor;
    if (units > std::numeric_limits<std::int64_t>::max() ||
        units < std::numeric_limits<std::int64_t>::min()) {
        throwOverflow();
    }
    return static_cast<std::int64_t>(units);
}

Decimal Decimal::abs() const {
    return fromRaw(magnitude(raw_));
}

Decimal Decimal::operator-() const {
    return fromRaw(checkedNegate(raw_));
}

Decimal& Decimal::operator+=(const Decimal& other) {
    if (__builtin_add_overflow(raw_, other.raw_, &raw_)) {
        throwOverflow();
    }
    return *this;
}

Decimal& Decimal::operator-=(const Decimal& other) {
    if (__builtin_sub_overflow(raw_, other.raw_, &raw_)) {
        throwOverflow();
    }
    return *this;
}

Decimal& Decimal::operator*=(const Decimal& other) {
    Int128 product = 0;
    if (__builtin_mul_overflow(raw_, other.raw_, &product)) {
        throwOverflow();
    }
    // The product of two raws carries eight decimals and is divided back by kFactor with rounding:
    // 1.5 × 1.5 is 225000000, then raw 22500, that is 2.25.
    raw_ = roundQuotient(product / kFactor, product % kFactor, kFactor, product < 0);
    return *this;
}

Decimal& Decimal::operator/=(const Decimal& other) {
    if (other.raw_ == 0) {
        throw std::domain_error("División por cero");
    }
    Int128 numerator = 0;
    // Scaling the dividend by kFactor first keeps four decimals in the quotient: 2 / 3 gives
    // 200000000 / 30000, quotient 6666, remainder 20000, rounded to 6667.
    if (__builtin_mul_overflow(raw_, Int128{kFactor}, &numerator)) {
        throwOverflow();
    }
    if (numerator == kMinRaw && other.raw_ == -1) {
        throwOverflow();
    }
    raw_ = roundQuotient(numerator / other.raw_, numerator % other.raw_, other.raw_,
                         (numerator < 0) != (other.raw_ < 0));
    return *this;
}

} // namespace vb
