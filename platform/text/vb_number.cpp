/*
 * Reads numbers written as text into Decimal and writes them back. Val and parseNumber both try
 * plainAmount first, which makes a single pass over unsigned "digits[.digits]" text. Anything else
 * goes through a general reading that gathers the digits into a Mantissa whose exponent counts how
 * far they are shifted: each fraction digit lowers it by one, and an exponent suffix adds to it.
 * detail::rawFromDigits turns digits and exponent into Decimal's raw integer, or returns an empty
 * result when the value does not fit. Val takes the leading number and throws on overflow, while
 * parseNumber needs the whole text and answers empty instead.
 */
#include "platform/text/vb_number.h"

#include "platform/text/decimal_digits.h"
#include "platform/text/runtime_errors.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <type_traits>

namespace vb {

namespace {

// An exponent beyond this makes any non-zero number overflow; capping keeps the arithmetic safe.
constexpr long long kExponentCap = 1'000'000;

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

using Mantissa = detail::WrittenNumber;

// A UTF-16 text where it stands; another through its UTF-16 copy, kept in `copy`.
QStringView utf16Of(QAnyStringView text, QString& copy) {
    // When the view holds another encoding, the converted text lives in the caller's copy, so the
    // returned view stays valid only while that QString does; each caller declares copy in its own
    // scope for this.
    return text.visit([&copy](auto view) -> QStringView {
        if constexpr (std::is_same_v<decltype(view), QStringView>) {
            return view;
        } else {
            copy = QAnyStringView(view).toString();
            return copy;
        }
    });
}

// Reads an exponent ("E", "e", "D" or "d", an optional sign, digits) at pos. Returns false and
// leaves pos alone when there is none.
bool readExponent(QStringView text, qsizetype& pos, long long& exponent) {
    qsizetype p = pos;
    if (p >= text.size()) {
        return false;
    }
    // toUpper makes "e" and "d" markers too. A marker without digits after it, as in "1E" or
    // "1E+", is not an exponent, and pos stays before the marker, so Val reads "1E+" as 1.
    const QChar marker = text[p].toUpper();
    if (marker != u'E' && marker != u'D') {
        return false;
    }
    ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == u'+' || text[p] == u'-')) {
        negative = text[p] == u'-';
        ++p;
    }
    if (p >= text.size() || !isDigit(text[p])) {
        return false;
    }
    long long value = 0;
    while (p < text.size() && isDigit(text[p])) {
        // Digits past the cap are still consumed but no longer added. An exponent of twenty digits
        // therefore neither overflows long long nor leaves digits behind, and its value stays at
        // or above the cap.
        if (value < kExponentCap) {
            value = value * 10 + (text[p].unicode() - u'0');
        }
        ++p;
    }
    exponent = negative ? -value : value;
    pos = p;
    return true;
}

// An empty result from rawFromDigits means the value does not fit Decimal, and Val reports it as
// the run-time's Overflow error. The sign is applied to the raw value only afterwards.
Decimal toDecimal(const Mantissa& m, bool negative) {
    const auto raw = detail::rawFromDigits(m.digits, m.exponent);
    if (!raw) {
        throw std::overflow_error(errorText(errnum::Overflow).toStdString());
    }
    return Decimal::fromRaw(negative ? -*raw : *raw);
}

// The digits after a decimal point at `pos`, if there is one.
void readFraction(QStringView s, qsizetype& pos, Mantissa& m) {
    if (pos >= s.size() || s[pos] != u'.')
        return;
    ++pos;
    // Each fraction digit joins the same digit string and lowers the exponent by one: "12.50"
    // gives digits "1250" and exponent -2. A point with no digits after it is consumed and adds
    // nothing.
    while (pos < s.size() && isDigit(s[pos])) {
        m.digits.append(s[pos++]);
        --m.exponent;
    }
}

// "ddd" or "ddd.dd", at most 14 digits before the point and 4 after, as amounts are nearly always
// written: its value without the general reading.
std::optional<Decimal> plainAmount(QStringView text) {
    // Read in one pass: every amount of a custom file comes here.
    constexpr qsizetype kLongest = 18 - Decimal::kScale + 1 + Decimal::kScale;
    // Longer text goes the general way, so the 64-bit sum below cannot overflow.
    if (text.size() > kLongest)
        return std::nullopt;
    qsizetype point = -1;
    std::uint64_t raw = 0; // at most 19 digits: no overflow
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only the first point is taken. A second point, a sign, a blank, a comma or an exponent
        // is not a digit, so the text goes the general way.
        if (text[i] == u'.' && point < 0) {
            point = i;
            continue;
        }
        if (!isDigit(text[i]))
            return std::nullopt;
        raw = raw * 10 + (text[i].unicode() - u'0');
    }
    // For "12.5", whole is 2, places is 1 and raw is 125; the loop below multiplies raw by 10 once
    // for each of the kScale places not written. "", ".5" and "5." fail the check below, which
    // needs a whole part and, after a point, at least one place.
    const qsizetype whole = point < 0 ? text.size() : point;
    const qsizetype places = point < 0 ? 0 : text.size() - point - 1;
    // With its places scaled up it must fit 64 bits: 18 digits in all.
    if (whole < 1 || whole + Decimal::kScale > 18 || (point >= 0 && (places < 1 || places > Decimal::kScale)))
        return std::nullopt;
    for (qsizetype i = places; i < Decimal::kScale; ++i)
        raw *= 10;
    return Decimal::fromRaw(static_cast<std::int64_t>(raw));
}

} // namespace

// Blanks, tabs and line feeds are dropped everywhere before reading, so "1 000" reads as 1000 and
// "- 5" as -5. Reading stops at the first other character, so "12abc" gives 12 and "abc" gives 0.
Decimal Val(QAnyStringView text) {
    QString copy;
    const QStringView source = utf16Of(text, copy);
    // A code, number or amount written plainly is read directly.
    if (const std::optional<Decimal> plain = plainAmount(source))
        return *plain;
    QString compact;
    compact.reserve(source.size());
    for (const QChar c : source) {
        if (c != u' ' && c != u'\t' && c != u'\n') {
            compact.append(c);
        }
    }
    const QStringView s(compact);
    qsizetype pos = 0;
    bool negative = false;
    if (pos < s.size() && (s[pos] == u'+' || s[pos] == u'-')) {
        negative = s[pos] == u'-';
        ++pos;
    }
    Mantissa m;
    while (pos < s.size() && isDigit(s[pos])) {
        m.digits.append(s[pos++]);
    }
    readFraction(s, pos, m);
    // This check comes before the exponent, so "E5" or "." alone give 0 rather than an error.
    if (m.digits.isEmpty()) {
        return Decimal{};
    }
    long long exponent = 0;
    // Trace of "-12.5E2": negative, digits "125", exponent -1 from the fraction, then +2 gives 1,
    // that is 125 shifted one place: -1250.
    if (readExponent(s, pos, exponent)) {
        m.exponent += exponent;
    }
    return toDecimal(m, negative);
}

namespace detail {

// An empty digit string counts as zero too, since all_of holds on an empty range.
bool WrittenNumber::isZero() const {
    return std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c == u'0'; });
}

// Unlike Val, only blanks and tabs are trimmed, and only at the ends; any character left over
// after the number makes the reading fail.
std::optional<WrittenNumber> readNumber(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    QStringView s = text.mid(begin, end - begin);
    WrittenNumber m;
    // Parentheses mark a negative amount: "(12.5)" gives -12.5. A sign inside them makes the
    // reading fail, as "(-12)" does, and so do parentheses after a sign, as in "-(5)".
    if (s.size() >= 2 && s.front() == u'(' && s.back() == u')') {
        m.negative = true;
        s = s.mid(1, s.size() - 2).trimmed();
    } else if (!s.isEmpty() && (s.front() == u'+' || s.front() == u'-')) {
        m.negative = s.front() == u'-';
        s = s.mid(1);
        while (!s.isEmpty() && isBlank(s.front())) {
            s = s.mid(1);
        }
    }
    m.digits.reserve(s.size());
    qsizetype pos = 0;
    bool integerDigits = false;
    // A comma is skipped only once a digit has been read, so "1,234" is 1234 but ",5" fails. A
    // comma after the point stops readFraction and then fails the end check.
    while (pos < s.size() && (isDigit(s[pos]) || (integerDigits && s[pos] == u','))) {
        if (s[pos] != u',') {
            m.digits.append(s[pos]);
            integerDigits = true;
        }
        ++pos;
    }
    readFraction(s, pos, m);
    if (m.digits.isEmpty()) {
        return std::nullopt;
    }
    long long exponent = 0;
    if (readExponent(s, pos, exponent)) {
        m.exponent += exponent;
    }
    // Anything after the number, such as "12x" or an "E" without digits, makes the text no number.
    if (pos != s.size()) {
        return std::nullopt;
    }
    return m;
}

} // namespace detail

std::optional<Decimal> parseNumber(QAnyStringView anyText) {
    QString copy;
    const QStringView source = utf16Of(anyText, copy);
    // The fast path returns only non-negative amounts; signed, parenthesised or comma-separated
    // text falls through to readNumber.
    if (const std::optional<Decimal> plain = plainAmount(source))
        return plain;
    const std::optional<detail::WrittenNumber> m = detail::readNumber(source);
    if (!m) {
        return std::nullopt;
    }
    const auto raw = detail::rawFromDigits(m->digits, m->exponent);
    if (!raw) {
        return std::nullopt;
    }
    return Decimal::fromRaw(m->negative ? -*raw : *raw);
}

bool IsNumeric(QAnyStringView text) {
    return parseNumber(text).has_value();
}

// Digits are counted on both sides of the point, so ".5" and "5." pass but "." does not. Only "E"
// or "e" starts an exponent here, not "D" as in readExponent, and the exponent must have digits.
bool isPlainNumber(QStringView text) {
    qsizetype pos = 0;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        ++pos;
    qsizetype digits = 0;
    for (; pos < text.size() && isDigit(text[pos]); ++pos)
        ++digits;
    if (pos < text.size() && text[pos] == u'.') {
        for (++pos; pos < text.size() && isDigit(text[pos]); ++pos)
            ++digits;
    }
    if (digits == 0)
        return false;
    if (pos < text.size() && (text[pos] == u'e' || text[pos] == u'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
            ++pos;
        const qsizetype exponentStart = pos;
        while (pos < text.size() && isDigit(text[pos]))
            ++pos;
        if (pos == exponentStart)
            return false;
    }
    return pos == text.size();
}

QString CStr(const Decimal& value) {
    return value.toString();
}

} // namespace vb
