#pragma once

#include "platform/text/vb_decimal.h"

#include <QAnyStringView>
#include <QDate>
#include <QString>
#include <concepts>

// The run-time's Format function for number and date patterns, independent of the system locale:
// the thousands separator is always ",", the decimal point "." and the date separator "/".
//
// Number patterns: "0" a digit always shown, "#" a digit shown when significant, "." the decimal
// point, "," between digit places turns thousands grouping on (a "," right before the point or
// at the end scales by a thousand), "%" multiplies by a hundred; any other character, a quoted
// text or a character after "\" is written as it stands. Up to three sections separated by ";"
// for positive values, negative values (written without their sign) and zero; the section goes by
// the value's own sign, so a negative value that rounds to zero still takes the negative section
// ("(0)"), and only an exact zero takes the zero section. The value is rounded once, half away
// from zero, to the places the pattern shows; with one section, a negative value that rounds to
// zero is written without its sign, never as "-0". The named formats "General Number", "Fixed",
// "Standard" and "Percent" are known.
//
// Date patterns: "d", "dd", "m", "mm", "yy", "yyyy" in any letter case (longer runs of "d" or
// "m" write two digits: names of days and months are not used here); anything else is written
// as it stands. A number given a date pattern counts days from 30/12/1899, as the run-time's.
namespace vb {

QString Format(const Decimal& value, QAnyStringView pattern);

template <std::integral T>
requires(!std::same_as<T, bool>) QString Format(T value, QAnyStringView pattern) {
    return Format(Decimal(value), pattern);
}

// An invalid date gives the empty text.
QString Format(const QDate& date, QAnyStringView pattern);

// A text is formatted as what it reads as: with a date pattern a date text (see parseDateText),
// with a number pattern a numeric text (see parseNumber, so "1,234" and "(1,234)" are numbers),
// rounded from its own digits, not from their four-decimal reading. A text that is neither is
// returned unchanged.
QString Format(const QString& text, QAnyStringView pattern);
inline QString Format(const char* text, QAnyStringView pattern) {
    return Format(QString::fromUtf8(text), pattern);
}
inline QString Format(const char16_t* text, QAnyStringView pattern) {
    return Format(QString::fromUtf16(text), pattern);
}

// True when the pattern formats dates rather than numbers.
bool isDatePattern(QAnyStringView pattern);

} // namespace vb
