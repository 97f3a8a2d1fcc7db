#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The family's 8-bit files are in the windows-1252 code page.
namespace vb {

// A character the code page lacks becomes "?" (one per character, surrogate pairs included).
QByteArray toCp1252(const QString& text);

// Every byte has a character: the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the control characters of the same code, so they survive a round trip.
QString fromCp1252(QByteArrayView bytes);
// The character of one byte, as above.
char16_t fromCp1252(char byte);

// The byte of the character in the code page; -1 when the code page lacks it.
int cp1252Byte(char16_t c);

// Capitals within the code page: a letter whose capital is a character of the code page gets it
// ("ñ" "Ñ", "ÿ" "Ÿ", "š" "Š"); any other character stays as it is ("ß", "µ"), so the text keeps
// its length and every character it had in the code page.
QString toUpperCp1252(QStringView text);
// The capital of one character, as above.
char16_t toUpperCp1252(char16_t c);

} // namespace vb
