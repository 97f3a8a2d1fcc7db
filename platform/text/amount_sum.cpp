#include "platform/text/amount_sum.h"

#include "platform/text/vb_number.h"

#include <optional>

namespace vb {
namespace {

// Most stored amounts are "-1234.5": sign, at most 18 digits, at most four decimals. Their
// exact value is read here without a copy; anything else goes the general way.
std::optional<Decimal> plainAmount(QStringView text) {
    qsizetype pos = 0;
    const bool negative = !text.isEmpty() && text.front() == u'-';
    pos += negative ? 1 : 0;
    std::int64_t units = 0;
    int digits = 0;
    // Digits past the 18th are only counted: such a text goes the general way, and reading them
    // here would overflow.
    for (; pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9'; ++pos, ++digits) {
        if (digits < 18)
            units = units * 10 + (text[pos].unicode() - u'0');
    }
    if (digits == 0 || digits > 18)
        return std::nullopt;
    std::int64_t fraction = 0;
    int decimals = 0;
    if (pos < text.size() && text[pos] == u'.') {
        for (++pos; pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9'; ++pos, ++decimals) {
            if (decimals < Decimal::kScale)
                fraction = fraction * 10 + (text[pos].unicode() - u'0');
        }
    }
    if (pos != text.size() || decimals > Decimal::kScale)
        return std::nullopt;
    for (int d = decimals; d < Decimal::kScale; ++d)
        fraction *= 10;
    const Int128 raw = Int128{units} * Decimal::kFactor + fraction;
    return Decimal::fromRaw(negative ? -raw : raw);
}

bool isBlank(QStringView text) {
    for (const QChar c : text) {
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

} // namespace vb
