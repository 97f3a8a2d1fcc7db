#pragma once

#include <QString>
#include <QStringView>
#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>

namespace vb {

// 128-bit integer: enough room for amounts of any width the forms take, scaled to four decimals.
__extension__ using Int128 = __int128;

// Exact decimal number with four decimal places (the run-time's Currency), with a wider range.
// Amounts never pass through binary floating point. Every operation whose result does not fit
// throws std::overflow_error (the run-time's overflow error); division by zero throws
// std::domain_error.
class Decimal {
public:
    static constexpr int kScale = 4;
    static constexpr std::int64_t kFactor = 10'000;

    constexpr Decimal() = default;
    template <std::integral T>
    requires(!std::same_as<T, bool>) constexpr Decimal(T units)
        : raw_(static_cast<Int128>(units) * kFactor) {}

    // The value raw / 10^4.
    static constexpr Decimal fromRaw(Int128 raw) {
        Decimal d;
        d.raw_ = raw;
        return d;
    }
    // Plain decimal notation only: optional sign, digits, optional point and digits. Digits past
    // the fourth decimal are rounded half away from zero. Empty when the text is anything else.
    static std::optional<Decimal> parse(QStringView text);

    constexpr Int128 raw() const { return raw_; }
    double toDouble() const;
    // Shortest plain text: "3550", "0.041", "-1.5".
    QString toString() const;

    // Rounded half away from zero to the given number of decimals (0 to 4).
    Decimal round(int decimals = 0) const;
    // Whole units after rounding half away from zero; throws std::overflow_error past 64 bits.
    std::int64_t toInt64() const;

    constexpr bool isZero() const { return raw_ == 0; }
    constexpr bool isNegative() const { return raw_ < 0; }
    constexpr int sign() const { return raw_ < 0 ? -1 : (raw_ > 0 ? 1 : 0); }
    Decimal abs() const;

    Decimal operator-() const;
    Decimal& operator+=(const Decimal& other);
    Decimal& operator-=(const Decimal& other);
    Decimal& operator*=(const Decimal& other);
    Decimal& operator/=(const Decimal& other);

    friend Decimal operator+(Decimal a, const Decimal& b) { return a += b; }
    friend Decimal operator-(Decimal a, const Decimal& b) { return a -= b; }
    friend Decimal operator*(Decimal a, const Decimal& b) { return a *= b; }
    friend Decimal operator/(Decimal a, const Decimal& b) { return a /= b; }

    friend constexpr bool operator==(const Decimal&, const Decimal&) = default;
    friend constexpr std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        return a.raw_ <=> b.raw_;
    }

private:
    Int128 raw_ = 0;
};

} // namespace vb
