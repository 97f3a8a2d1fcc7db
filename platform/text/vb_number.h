#pragma once

#include "platform/text/vb_decimal.h"

#include <QAnyStringView>
#include <QString>
#include <QStringView>
#include <optional>

// Text to number and back as the family's files and forms write numbers, whatever the locale:
// the decimal point is always ".", the thousands separator always ",".
namespace vb {

// The leading number of the text: blanks, tabs and line feeds are skipped wherever they stand,
// then an optional sign, digits, an optional point with digits and an optional exponent
// ("E" or "D") are read up to the first other character. No number gives 0.
// Throws std::overflow_error for a number beyond the range of Decimal.
Decimal Val(QAnyStringView text);

// The whole text as a number, as a typed amount is read: surrounding blanks, a leading sign or
// the whole number between parentheses (a negative amount), thousands separators after the first
// digit, a decimal point and an exponent. Empty for anything else, for the empty text and for a
// number beyond the range of Decimal. Hexadecimal and octal forms are not numbers here.
std::optional<Decimal> parseNumber(QAnyStringView text);

// True when parseNumber reads the text.
bool IsNumeric(QAnyStringView text);

// True for a number in plain notation and nothing else: an optional sign, digits with an optional
// point and fraction (or a point and digits), and an optional exponent ("E" or "e"). No blanks,
// no thousands separators, no parentheses.
bool isPlainNumber(QStringView text);

// The number's shortest text, no leading blank ("1234.5", "-0.25").
QString CStr(const Decimal& value);

} // namespace vb
