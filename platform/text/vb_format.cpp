/*
 * Renders numbers, dates and texts through run-time style patterns. A number pattern is mapped
 * from its name by namedPattern and cut into sections by splitSections; NumberLayout turns a
 * section into tokens before and after the point plus flags set by analyse. formatNumber picks the
 * section by sign, shown rounds the written digits once to that section's places, and render lays
 * them out. Date patterns are written one run of a letter at a time, isDatePattern decides which
 * path a pattern takes, and scanPattern is where quotes and escapes are read.
 */
#include "platform/text/vb_format.h"

#include "platform/text/decimal_digits.h"
#include "platform/text/runtime_errors.h"
#include "platform/text/vb_date.h"
#include "platform/text/vb_number.h"

#include <QStringList>
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vb {

namespace {

// Literal carries quoted, escaped or unrecognised characters; Percent carries "%" in its text so
// that literals() writes it.
enum class Kind { Zero, Hash, Comma, Percent, Literal };

struct Token {
    Kind kind;
    QString text; // for literals
};

bool isPlaceholder(const Token& t) {
    return t.kind == Kind::Zero || t.kind == Kind::Hash;
}

// Splits a pattern at the ";" that stand outside quotes and escapes.
QStringList splitSections(const QString& pattern) {
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // Quote marks and escape pairs stay in the section so scanPattern can read them later, and
        // a ';' inside them does not split; the list always has at least one entry, so sections[0]
        // exists.
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u'\\' && !quoted && i + 1 < pattern.size()) {
            current += c;
            current += pattern[++i];
            continue;
        } else if (c == u';' && !quoted) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

// Walks a pattern calling onQuoted for quoted or escaped text and onChar for every other char.
template <typename Quoted, typename Plain>
void scanPattern(QStringView pattern, Quoted onQuoted, Plain onChar) {
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') {
            // An unclosed quote runs to the pattern's end; a backslash as the last character has
            // nothing to escape and goes to onChar.
            const qsizetype close = pattern.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            onQuoted(pattern.mid(i + 1, end - i - 1).toString());
            i = end;
        } else if (c == u'\\' && i + 1 < pattern.size()) {
            onQuoted(QString(pattern[++i]));
        } else {
            onChar(c);
        }
    }
}

// One section of a number pattern, analysed.
class NumberLayout {
public:
    explicit NumberLayout(QStringView section) {
        bool seenPoint = false;
        scanPattern(
            section,
            [&](const QString& text) {
                add({Kind::Literal, text}, seenPoint);
            },
            [&](QChar c) {
                switch (c.unicode()) {
                case u'0':
                    add({Kind::Zero, {}}, seenPoint);
                    break;
                case u'#':
                    add({Kind::Hash, {}}, seenPoint);
                    break;
                // Only the first point divides integer tokens from fraction tokens; any later
                // point is written as a literal.
                case u'.':
                    if (seenPoint) {
                        add({Kind::Literal, QString(c)}, seenPoint);
                    } else {
                        seenPoint = true;
                        hasPoint_ = true;
                    }
                    break;
                case u',':
                    add({Kind::Comma, {}}, seenPoint);
                    break;
                case u'%':
                    percent_ = true;
                    add({Kind::Percent, QStringLiteral("%")}, seenPoint);
                    break;
                default:
                    add({Kind::Literal, QString(c)}, seenPoint);
                }
            });
        analyse();
    }

    // The number's magnitude as this section shows it: scaled and rounded, once, to its decimal
    // places from the digits as written (places past the fourth are not kept).
    Decimal shown(const detail::WrittenNumber& number) const {
        const int places = std::min(decimals_, Decimal::kScale);
        // The shift brings the last shown place to the units position: 0.12345 with "0.00%" gives
        // shift 0, units round(1234.5) = 1235 and raw 123500, that is 12.35; each scaling comma
        // subtracts three.
        const long long shift = (percent_ ? 2 : 0) - 3LL * thousandsScale_ + places - Decimal::kScale;
        const std::optional<Int128> units = detail::rawFromDigits(number.digits, number.exponent + shift);
        Int128 raw = 0;
        // Places past four were cut to four above; the multiplication restores the four-decimal
        // raw scale.
        if (!units || __builtin_mul_overflow(*units, detail::powerOfTen(Decimal::kScale - places), &raw)) {
            throw std::overflow_error(errorText(errnum::Overflow).toStdString());
        }
        return Decimal::fromRaw(raw);
    }

    // Renders a value already passed through shown().
    QString render(const Decimal& rounded) const {
        const Int128 raw = rounded.abs().raw();
        // A zero whole part becomes the empty text, so "#" places show nothing and only "0" places
        // pad: 0.5 gives "0.50" with "#,##0.00" but ".5" with "#.##".
        QString whole = raw / Decimal::kFactor == 0 ? QString() : detail::digitsOf(raw / Decimal::kFactor);
        if (whole.size() < minIntegerDigits_) {
            whole = whole.rightJustified(minIntegerDigits_, u'0');
        }
        QString text = renderInteger(whole);
        if (hasPoint_) {
            QString fraction = detail::digitsOf(raw % Decimal::kFactor).rightJustified(Decimal::kScale, u'0');
            // Places beyond the four kept decimals are filled with zeros; trailing zeros are then
            // dropped down to the last "0" place, so "0.0#" writes 1.5 as "1.5" and "0.#" writes 1
            // as "1.".
            fraction = decimals_ <= Decimal::kScale ? fraction.left(decimals_)
                                                    : fraction.leftJustified(decimals_, u'0');
            while (fraction.size() > requiredDecimals_ && fraction.endsWith(u'0')) {
                fraction.chop(1);
            }
            text += u'.' + renderFraction(fraction);
        }
        return text;
    }

private:
    void add(Token token, bool afterPoint) {
        (afterPoint ? fraction_ : integer_).push_back(std::move(token));
    }

    void analyse() {
        // firstZero counts placeholders, not tokens, so minIntegerDigits is the number of places
        // from the first "0" onward: "#,##0" needs one digit, "00#" three.
        qsizetype firstPlace = -1;
        qsizetype lastPlace = -1;
        qsizetype firstZero = -1;
        int places = 0;
        for (qsizetype i = 0; i < qsizetype(integer_.size()); ++i) {
            if (!isPlaceholder(integer_[i])) {
                continue;
            }
            if (firstPlace < 0) {
                firstPlace = i;
            }
            lastPlace = i;
            if (integer_[i].kind == Kind::Zero && firstZero < 0) {
                firstZero = places;
            }
            ++places;
        }
        minIntegerDigits_ = firstZero < 0 ? 0 : places - static_cast<int>(firstZero);
        firstPlace_ = firstPlace;
        lastPlace_ = lastPlace;
        for (qsizetype i = 0; i < qsizetype(integer_.size()); ++i) {
            const Kind kind = integer_[i].kind;
            // A comma before the first place is ignored; between places it groups, and after the
            // last place it divides by a thousand, so "#,##0," groups and scales once.
            if (kind == Kind::Comma && i > firstPlace && firstPlace >= 0) {
                if (i < lastPlace) {
                    grouping_ = true;
                } else {
                    ++thousandsScale_;
                }
            }
            if ((kind == Kind::Literal || kind == Kind::Percent) && i > firstPlace && i < lastPlace) {
                interleaved_ = true;
            }
        }
        // requiredDecimals_ ends at the position of the last "0" after the point and decimals_
        // counts every place there, so "0.0#" gives 1 and 2.
        int placesAfter = 0;
        for (const Token& t : fraction_) {
            if (isPlaceholder(t)) {
                ++placesAfter;
                if (t.kind == Kind::Zero) {
                    requiredDecimals_ = placesAfter;
                }
            }
        }
        decimals_ = placesAfter;
    }

    // A comma goes before each position whose remaining length is a multiple of three: "1234567"
    // becomes "1,234,567".
    static QString grouped(const QString& digits) {
        QString out;
        for (qsizetype i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0) {
                out += u',';
            }
            out += digits[i];
        }
        return out;
    }

    QString renderInteger(const QString& digits) const {
        if (firstPlace_ < 0) {
            // No digit places before the point: the whole part still shows, after the literals.
            return literals(0, integer_.size()) + digits;
        }
        // Without interleaved literals, the literals before the first place and after the last
        // frame the whole digits, so the "%" of "0%" follows them.
        if (!interleaved_) {
            return literals(0, firstPlace_) + (grouping_ ? grouped(digits) : digits) +
                   literals(lastPlace_ + 1, integer_.size());
        }
        // Literals between the digit places ("0#/0#/####"): digits fill the places from the right,
        // the leftmost place takes every digit left over.
        std::vector<QString> pieces(integer_.size());
        // "0-00" with digits "12345" gives "123-45"; places left when the digits run out stay
        // empty, and commas write nothing here.
        qsizetype next = digits.size();
        for (qsizetype i = qsizetype(integer_.size()) - 1; i >= 0; --i) {
            const Token& t = integer_[i];
            if (isPlaceholder(t)) {
                if (i == firstPlace_) {
                    pieces[i] = digits.left(next);
                    next = 0;
                } else if (next > 0) {
                    pieces[i] = digits.mid(--next, 1);
                }
            } else if (t.kind != Kind::Comma) {
                pieces[i] = t.text;
            }
        }
        QString out;
        for (const QString& piece : pieces) {
            out += piece;
        }
        return out;
    }

    QString renderFraction(const QString& digits) const {
        QString out;
        qsizetype next = 0;
        for (const Token& t : fraction_) {
            if (isPlaceholder(t)) {
                // Fraction digits fill places left to right; places beyond the digits kept by
                // render stay empty.
                if (next < digits.size()) {
                    out += digits[next++];
                }
            } else if (t.kind != Kind::Comma) {
                out += t.text;
            }
        }
        return out;
    }

    QString literals(qsizetype from, qsizetype to) const {
        QString out;
        for (qsizetype i = from; i < to; ++i) {
            const Kind kind = integer_[i].kind;
            if (kind == Kind::Literal || kind == Kind::Percent) {
                out += integer_[i].text;
            }
        }
        return out;
    }

    std::vector<Token> integer_;
    std::vector<Token> fraction_;
    bool hasPoint_ = false;
    bool percent_ = false;
    bool grouping_ = false;
    bool interleaved_ = false;
    int thousandsScale_ = 0;
    int minIntegerDigits_ = 0;
    int decimals_ = 0;
    int requiredDecimals_ = 0;
    qsizetype firstPlace_ = -1;
    qsizetype lastPlace_ = -1;
};

// The named formats, as patterns; the empty pattern stands for the general number format.
QString namedPattern(const QString& pattern) {
    // Names match trimmed and in any letter case; any other pattern is returned as given,
    // untrimmed.
    const QString name = pattern.trimmed().toLower();
    if (name == u"general number") {
        return {};
    }
    if (name == u"fixed") {
        return QStringLiteral("0.00");
    }
    if (name == u"standard") {
        return QStringLiteral("#,##0.00");
    }
    if (name == u"percent") {
        return QStringLiteral("0.00%");
    }
    return pattern;
}

// The section is chosen by the number's own sign, before rounding: a negative amount that rounds
// to zero keeps the negative section's look, and only an exact zero takes the zero section.
QString formatNumber(const detail::WrittenNumber& number, const QString& pattern) {
    const QStringList sections = splitSections(pattern);
    const NumberLayout positive(sections[0]);
    // An exact zero never reaches shown(): it renders the zero section when one is given and
    // non-empty, else the positive section.
    if (number.isZero()) {
        const bool hasZero = sections.size() > 2 && !sections[2].isEmpty();
        return hasZero ? NumberLayout(sections[2]).render(Decimal{}) : positive.render(Decimal{});
    }
    // An empty negative section, as in "0;;0", falls back to the positive section with a minus
    // sign.
    if (number.negative && sections.size() > 1 && !sections[1].isEmpty()) {
        const NumberLayout negative(sections[1]);
        return negative.render(negative.shown(number));
    }
    // With "0", -1.6 gives "-2", but -0.4 rounds to zero and gives "0".
    const Decimal shown = positive.shown(number);
    const QString text = positive.render(shown);
    // Without a section of its own a negative amount carries a minus sign, unless none is shown.
    return number.negative && !shown.isZero() ? u'-' + text : text;
}

detail::WrittenNumber written(const Decimal& value) {
    // The raw integer's digits with exponent -4 restate the value exactly: 1.5 is "15000" times
    // 10^-4.
    return {detail::digitsOf(value.abs().raw()), -Decimal::kScale, value.isNegative()};
}

QString twoDigits(int value) {
    return QString::number(value).rightJustified(2, u'0');
}

} // namespace

bool isDatePattern(QAnyStringView anyPattern) {
    const QString pattern = namedPattern(anyPattern.toString());
    // Only unquoted characters count: any "d", "m" or "y" with no "0" or "#" makes a date pattern,
    // so "dd/mm/yyyy" is one and "0 d" is not.
    bool dateLetters = false;
    bool digitPlaces = false;
    scanPattern(
        pattern, [](const QString&) {},
        [&](QChar c) {
            const QChar l = c.toLower();
            dateLetters = dateLetters || l == u'd' || l == u'm' || l == u'y';
            digitPlaces = digitPlaces || c == u'0' || c == u'#';
        });
    return dateLetters && !digitPlaces;
}

QString Format(const Decimal& value, QAnyStringView anyPattern) {
    const QString pattern = namedPattern(anyPattern.toString());
    if (pattern.isEmpty()) {
        return CStr(value);
    }
    // A date pattern counts whole days: toInt64 rounds first, so 1.5 becomes 2 days, 01/01/1900,
    // and a value past 64 bits throws.
    if (isDatePattern(pattern)) {
        // A number read as a date counts days from the run-time's day zero, 30/12/1899.
        return Format(QDate(1899, 12, 30).addDays(value.toInt64()), pattern);
    }
    return formatNumber(written(value), pattern);
}

QString Format(const QDate& date, QAnyStringView anyPattern) {
    if (!date.isValid()) {
        return {};
    }
    const QString pattern = anyPattern.toString();
    QString out;
    QString run; // a run of one date letter
    const auto flush = [&] {
        if (run.isEmpty()) {
            return;
        }
        const QChar letter = run[0].toLower();
        const qsizetype n = run.size();
        // A run is written by its letter and length: one "d" or "m" gives the bare number, two or
        // more two digits; one or two "y" give the year modulo 100, three or more four digits.
        if (letter == u'd') {
            out += n == 1 ? QString::number(date.day()) : twoDigits(date.day());
        } else if (letter == u'm') {
            out += n == 1 ? QString::number(date.month()) : twoDigits(date.month());
        } else if (n >= 3) {
            out += QString::number(date.year()).rightJustified(4, u'0');
        } else {
            out += twoDigits(date.year() % 100);
        }
        run.clear();
    };
    scanPattern(
        pattern,
        [&](const QString& text) {
            flush();
            out += text;
        },
        [&](QChar c) {
            const QChar l = c.toLower();
            if (l == u'd' || l == u'm' || l == u'y') {
                // Letters join the current run while they repeat, in any case; a different date
                // letter ends it, so "ddmm" writes day then month.
                if (!run.isEmpty() && run[0].toLower() != l) {
                    flush();
                }
                run += c;
            } else {
                flush();
                out += c;
            }
        });
    // The last run is written once scanning ends, so 5/12/2009 with "d/m/yy" gives "5/12/09".
    flush();
    return out;
}

QString Format(const QString& text, QAnyStringView anyPattern) {
    const QString pattern = namedPattern(anyPattern.toString());
    // A date pattern reads the text as a date and never as a number; a text that is not a date
    // comes back as it is.
    if (isDatePattern(pattern)) {
        if (const auto date = parseDateText(text)) {
            return Format(*date, pattern);
        }
        return text;
    }
    const std::optional<Decimal> value = parseNumber(text);
    if (!value) {
        return text;
    }
    // Without a pattern the text's four-decimal reading goes to CStr; only number patterns reread
    // its own digits.
    if (pattern.isEmpty()) {
        return CStr(*value);
    }
    const std::optional<detail::WrittenNumber> number = detail::readNumber(text);
    // Read without rounding: the pattern's places are the only ones the text is rounded to.
    return formatNumber(*number, pattern);
}

} // namespace vb
