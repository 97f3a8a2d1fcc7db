/*
 * Gives the run-time's string functions their 1-based positions and clamping rules on top of
 * QString.
 */
#include "platform/text/vb_string.h"

#include <algorithm>

namespace vb {

QString Mid(const QString& text, qsizetype start, qsizetype length) {
    // For Mid("abcdef", 3, 2), from is 2, giving "cd". A start of 0 or -5 counts as 1, and a
    // length past the end takes only what is there.
    const qsizetype from = std::max<qsizetype>(start, 1) - 1;
    if (from >= text.size() || length == 0) {
        return {};
    }
    return length < 0 ? text.mid(from) : text.mid(from, length);
}

QString Left(const QString& text, qsizetype length) {
    return length <= 0 ? QString() : text.left(length);
}

QString Right(const QString& text, qsizetype length) {
    return length <= 0 ? QString() : text.right(length);
}

QString LTrim(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ') {
        ++i;
    }
    return text.mid(i);
}

QString RTrim(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ') {
        --n;
    }
    return text.left(n);
}

QStringView TrimView(QStringView text) {
    while (!text.isEmpty() && text.front() == u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

// Only U+0020 is removed, unlike QString::trimmed, which also drops tabs and line feeds.
QString Trim(const QString& text) {
    return LTrim(RTrim(text));
}

} // namespace vb
