#include "platform/text/amount_format.h"

#include "platform/text/vb_format.h"

#include <array>
#include <cstdint>
#include <limits>

namespace vb {
namespace {

QString patternText(AmountPattern p) {
    QString section = p.grouped ? QStringLiteral("###,###,###,##0") : QStringLiteral("#########0");
    if (p.decimals > 0)
        section += p.grouped ? QStringLiteral(".00") : QStringLiteral(".#0");
    return p.parentheses ? section + QStringLiteral(";(") + section + QLatin1Char(')') : section;
}

// A plain number with at most Decimal's four places: its digits are its value.
bool fitsFourPlaces(QStringView text) {
    const qsizetype point = text.indexOf(u'.');
    return point < 0 || text.size() - point - 1 <= Decimal::kScale;
}

// The digits of an amount's magnitude, from the last: its decimals, then the whole part with its
// groups. Amounts fit 64 bits nearly always, whose division costs a fraction of 128 bits'.
template <typename Magnitude>
std::size_t writeDigits(Magnitude magnitude, AmountPattern pattern, std::array<char16_t, 64>& digits) {
    for (int i = pattern.decimals; i < Decimal::kScale; ++i)
        magnitude /= 10;
    std::size_t at = digits.size();
    for (int i = 0; i < pattern.decimals; ++i) {
        digits[--at] = static_cast<char16_t>(u'0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    }
    if (pattern.decimals > 0)
        digits[--at] = u'.';
    int whole = 0;
    do {
        if (pattern.grouped && whole > 0 && whole % 3 == 0)
            digits[--at] = u',';
        digits[--at] = static_cast<char16_t>(u'0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
        ++whole;
    } while (magnitude != 0);
    return at;
}

} // namespace

QString formatAmount(const Decimal& value, AmountPattern pattern) {
    const Decimal rounded = value.round(pattern.decimals);
    const Int128 magnitude = rounded.raw() < 0 ? -rounded.raw() : rounded.raw();
    std::array<char16_t, 64> digits{};
    std::size_t at = magnitude <= static_cast<Int128>(std::numeric_limits<std::uint64_t>::max())
                         ? writeDigits(static_cast<std::uint64_t>(magnitude), pattern, digits)
                         : writeDigits(magnitude, pattern, digits);
    const bool negative = value.isNegative();
    if (pattern.parentheses && negative) {
        digits[--at] = u'(';
        QString text = QString::fromUtf16(digits.data() + at, static_cast<qsizetype>(digits.size() - at));
        return text + u')';
    }
    if (negative && !rounded.isZero())
        digits[--at] = u'-';
    return QString::fromUtf16(digits.data() + at, static_cast<qsizetype>(digits.size() - at));
}

bool isPlainCents(QStringView text) {
    // Up to 15 whole digits: well inside what a Decimal holds and writes back digit for digit.
    const qsizetype whole = text.size() - 3;
    if (whole < 1 || whole > 15 || text[whole] != u'.' || (whole > 1 && text[0] == u'0'))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i != whole && (text[i] < u'0' || text[i] > u'9'))
            return false;
    }
    return true;
}

QString formatAmount(const QString& text, AmountPattern pattern) {
    // No number: Format gives the empty text back as it is, the boxes left blank most often.
    if (text.isEmpty())
        return text;
    if (fitsFourPlaces(text)) {
        if (const std::optional<Decimal> value = Decimal::parse(text))
            return formatAmount(*value, pattern);
    }
    return Format(text, patternText(pattern));
}

} // namespace vb
