#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The family's 8-bit files are in the windows-1252 code page.
namespace vb {

namespace detail {
char16_t highControl(unsigned char byte); // the character of a byte 0x80 to 0x9F
char16_t upperBeyondAscii(char16_t c);    // toUpperCp1252 of a character from 0x80 on
} // namespace detail

// A character the code page lacks becomes "?" (one per character, surrogate pairs included).
QByteArray toCp1252(const QString& text);

// Every byte has a character: the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the control characters of the same code, so they survive a round trip.
QString fromCp1252(QByteArrayView bytes);
// The character of one byte, as above.
inline char16_t fromCp1252(char byte) {
    const auto u = static_cast<unsigned char>(byte);
    return u >= 0x80 && u < 0xA0 ? detail::highControl(u) : char16_t{u};
}

// The byte of the character in the code page; -1 when the code page lacks it.
int cp1252Byte(char16_t c);

// Capitals within the code page: a letter whose capital is a character of the code page gets it
// ("ñ" "Ñ", "ÿ" "Ÿ", "š" "Š"); any other character stays as it is ("ß", "µ"), so the text keeps
// its length and every character it had in the code page.
QString toUpperCp1252(QStringView text);
// The capital of one character, as above. Inline: a part's every byte passes here, and nearly
// all are plain ASCII.
inline char16_t toUpperCp1252(char16_t c) {
    if (c >= u'a' && c <= u'z')
        return static_cast<char16_t>(c - (u'a' - u'A'));
    return c < 0x80 ? c : detail::upperBeyondAscii(c);
}

} // namespace vb
