#include "platform/text/amount_sum.h"

#include "platform/text/vb_number.h"

#include <optional>

namespace vb {
namespace {

char16_t unit(QChar c) {
    return c.unicode();
}

char16_t unit(char c) {
    // A byte above 127 is part of a longer character: never a digit, a sign or a point.
    return static_cast<unsigned char>(c) < 0x80 ? static_cast<char16_t>(c) : u'\uffff';
}

// Most stored amounts are "-1234.5": sign, at most 18 digits, at most four decimals. Their
// exact value is read here without a copy; anything else goes the general way. Text is a
// QStringView or a std::string_view: only digits, the sign and the point are looked at.
template <typename Text> std::optional<Decimal> plainAmount(Text text) {
    qsizetype pos = 0;
    const auto size = static_cast<qsizetype>(text.size());
    const auto at = [&text](qsizetype i) { return unit(text[static_cast<typename Text::size_type>(i)]); };
    const auto digit = [&](qsizetype i) { return i < size && at(i) >= u'0' && at(i) <= u'9'; };
    const bool negative = size > 0 && at(0) == u'-';
    pos += negative ? 1 : 0;
    std::int64_t units = 0;
    int digits = 0;
    // Digits past the 18th are only counted: such a text goes the general way, and reading them
    // here would overflow.
    for (; digit(pos); ++pos, ++digits) {
        if (digits < 18)
            units = units * 10 + (at(pos) - u'0');
    }
    if (digits == 0 || digits > 18)
        return std::nullopt;
    std::int64_t fraction = 0;
    int decimals = 0;
    if (pos < size && at(pos) == u'.') {
        for (++pos; digit(pos); ++pos, ++decimals) {
            if (decimals < Decimal::kScale)
                fraction = fraction * 10 + (at(pos) - u'0');
        }
    }
    if (pos != size || decimals > Decimal::kScale)
        return std::nullopt;
    for (int d = decimals; d < Decimal::kScale; ++d)
        fraction *= 10;
    const Int128 raw = Int128{units} * Decimal::kFactor + fraction;
    return Decimal::fromRaw(negative ? -raw : raw);
}

template <typename Text> bool isBlank(Text text) {
    for (const auto c : text) {
        if (c != u' ')
            return false;
    }
    return true;
}

} // namespace

bool AmountSum::add(QStringView amount) {
    std::optional<Decimal> value = plainAmount(amount);
    if (!value) {
        if (isBlank(amount))
            return true;
        value = parseNumber(amount);
        if (!value)
            return false;
    }
    total_ += *value;
    return true;
}

bool AmountSum::add(std::string_view utf8) {
    if (const std::optional<Decimal> value = plainAmount(utf8)) {
        total_ += *value;
        return true;
    }
    if (isBlank(utf8))
        return true;
    return add(QStringView(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))));
}

} // namespace vb
