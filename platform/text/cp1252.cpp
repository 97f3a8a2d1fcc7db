#include "platform/text/cp1252.h"

#include <array>

namespace vb {

namespace {

// Characters of the bytes 0x80 to 0x9F; the rest of the page is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char encode(char16_t c) {
    if (c < 0x80)
        return static_cast<char>(c);
    const int byte = cp1252Byte(c);
    return byte < 0 ? '?' : static_cast<char>(byte);
}

} // namespace

int cp1252Byte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

char16_t detail::upperBeyondAscii(char16_t c) {
    // The simple mapping: one character for one, never "SS" for "ß".
    const char16_t upper = QChar(c).toUpper().unicode();
    return upper != c && cp1252Byte(c) >= 0 && cp1252Byte(upper) >= 0 ? upper : c;
}

QString toUpperCp1252(QStringView text) {
    QString out(text.size(), Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    for (const QChar c : text)
        *to++ = toUpperCp1252(c.unicode());
    return out;
}

// The conversion is a table of its own rather than QStringEncoder: the system's converter writes
// the control character 0x1A for a missing character, which the family's readers take as an end
// of file, and it depends on how the toolkit was built.
QByteArray toCp1252(const QString& text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    char* to = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one "?" for the pair
        *to++ = encode(c.unicode());
    }
    out.truncate(to - out.data());
    return out;
}

char16_t detail::highControl(unsigned char byte) {
    return kHighControls[byte - 0x80];
}

QString fromCp1252(QByteArrayView bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    for (const char b : bytes)
        *to++ = fromCp1252(b);
    return out;
}

} // namespace vb
