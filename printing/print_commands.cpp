/*
 * Builds directive closing tags and the full "<!tag!>value<!/tag!>" line, and converts the
 * "pPosEsc" text field to and from its escaped form. escape writes "%", "|", CR and LF as "%" plus
 * two hex digits, and each UTF-16 unit the code page lacks as "%u" plus four. unescape reverses
 * both forms. A "%" that is not followed by valid digits is kept as it stands.
 */
#include "printing/print_commands.h"

#include "platform/text/cp1252.h"

namespace printing {

QString directive::closingTag(const QString& openingTag) {
    // "<!font!>" becomes "<!", then "/", then "font!>", which gives "<!/font!>".
    return keyword::kDirectiveStart + QLatin1Char('/') + openingTag.mid(keyword::kDirectiveStart.size());
}

QString directive::line(const QString& openingTag, const QString& value) {
    return openingTag + value + closingTag(openingTag);
}

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool breaksTheField(char16_t c) {
    return c == u'|' || c == u'\r' || c == u'\n';
}

int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// The value of `digits` hex digits at `at`; -1 when they are not all there.
int hexAt(QStringView text, qsizetype at, int digits) {
    if (at + digits > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < digits; ++i) {
        const int d = hexValue(text[at + i]);
        if (d < 0)
            return -1;
        value = value * 16 + d;
    }
    return value;
}

void appendHex(QString& out, unsigned value, int digits) {
    // Writes the low 4×digits bits, most significant digit first: 0x7C with 2 digits gives "7C",
    // and 0x20AC with 4 gives "20AC".
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += QLatin1Char(kHex[(value >> shift) & 0xF]);
}

} // namespace

QString field::escape(QStringView text) {
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'%' || breaksTheField(u)) {
            out += u'%';
            appendHex(out, u, 2);
        } else if (vb::cp1252Byte(u) < 0) {
            out += QLatin1String("%u");
            appendHex(out, u, 4);
        } else {
            out += c;
        }
    }
    return out;
}

QString field::unescape(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'%') {
            // "%u" is tried first. When its four digits are not all there, as in "%u12", both "%"
            // and "u" are kept as text, and no two-digit reading is tried.
            if (i + 1 < text.size() && text[i + 1] == u'u') {
                if (const int unit = hexAt(text, i + 2, 4); unit >= 0) {
                    out += QChar(static_cast<char16_t>(unit));
                    // Adding 5, then the loop's ++i, passes all six characters: "%", "u" and four
                    // digits.
                    i += 5;
                    continue;
                }
            } else if (const int code = hexAt(text, i + 1, 2); code >= 0) {
                // "%7C" becomes "|"; i += 2 together with ++i passes the three characters.
                out += QChar(static_cast<char16_t>(code));
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace printing
