/*
 * Converts between QDate and the slash day-first, dash year-first and compact yyyymmdd texts.
 * Every parser reads digit runs with number(), which gives -1 on any fault, and passes the three
 * values to makeDate, so a bad part and an impossible calendar date both end as an empty optional.
 * dmyFromStored rearranges characters without building a date text.
 */
#include "platform/text/vb_date.h"

#include <QStringView>
#include <algorithm>
#include <array>

namespace vb {

namespace {

// The value of a run of 1..maxDigits ASCII digits, or -1.
int number(QStringView text, qsizetype minDigits, qsizetype maxDigits) {
    // The length check comes first, so at most four digits are summed and the value never exceeds
    // 9999; an empty part fails because every caller asks for at least one digit.
    if (text.size() < minDigits || text.size() > maxDigits) {
        return -1;
    }
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return -1;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

std::optional<QDate> makeDate(int year, int month, int day) {
    // A -1 from number() arrives here as a part below 1, so a malformed part and a zero day, month
    // or year are rejected alike.
    if (year < 1 || month < 1 || day < 1) {
        return std::nullopt;
    }
    // QDate checks the calendar: 31/02/2009 and 29/02/2009 give an invalid date and so nothing.
    const QDate date(year, month, day);
    if (!date.isValid()) {
        return std::nullopt;
    }
    return date;
}

// The three parts of a text split by one kind of separator, or nothing.
std::optional<std::array<QStringView, 3>> splitThree(QStringView text, QChar separator) {
    const qsizetype first = text.indexOf(separator);
    if (first < 0) {
        return std::nullopt;
    }
    const qsizetype second = text.indexOf(separator, first + 1);
    // Exactly two separators are required: "1/2" and "1/2/3/4" both give nothing.
    if (second < 0 || text.indexOf(separator, second + 1) >= 0) {
        return std::nullopt;
    }
    return std::array<QStringView, 3>{text.left(first), text.mid(first + 1, second - first - 1),
                                      text.mid(second + 1)};
}

std::optional<QDate> dayFirst(const std::array<QStringView, 3>& parts) {
    return makeDate(number(parts[2], 4, 4), number(parts[1], 1, 2), number(parts[0], 1, 2));
}

std::optional<QDate> yearFirst(const std::array<QStringView, 3>& parts) {
    return makeDate(number(parts[0], 4, 4), number(parts[1], 1, 2), number(parts[2], 1, 2));
}

QString twoDigits(int value) {
    return QString::number(value).rightJustified(2, u'0');
}

QString fourDigits(int value) {
    return QString::number(value).rightJustified(4, u'0');
}

} // namespace

std::optional<QDate> parseDmy(QAnyStringView text) {
    const QString s = text.toString();
    const auto parts = splitThree(s, u'/');
    return parts ? dayFirst(*parts) : std::nullopt;
}

QString formatDmy(const QDate& date) {
    if (!date.isValid()) {
        return {};
    }
    return twoDigits(date.day()) + u'/' + twoDigits(date.month()) + u'/' + fourDigits(date.year());
}

std::optional<QDate> parseIso(QAnyStringView text) {
    const QString s = text.toString();
    if (s.size() != 10 || s[4] != u'-' || s[7] != u'-') {
        return std::nullopt;
    }
    const QStringView v(s);
    return makeDate(number(v.mid(0, 4), 4, 4), number(v.mid(5, 2), 2, 2), number(v.mid(8, 2), 2, 2));
}

QString dmyFromStored(const QString& stored) {
    // Reports call this once per line: the digits are moved in place, no date is built as text.
    const QStringView v = QStringView(stored).left(10);
    // The whole date is validated before any character moves, so a text like "2009-13-01" or "abc"
    // comes back untouched.
    if (v.size() != 10 || v[4] != u'-' || v[7] != u'-' ||
        !makeDate(number(v.mid(0, 4), 4, 4), number(v.mid(5, 2), 2, 2), number(v.mid(8, 2), 2, 2))) {
        return stored;
    }
    // The output starts as ten slashes and the copies overwrite all but positions 2 and 5, so
    // "2009-12-31 10:00" becomes "31/12/2009".
    QString out(10, u'/');
    std::copy_n(v.data() + 8, 2, out.data());
    std::copy_n(v.data() + 5, 2, out.data() + 3);
    std::copy_n(v.data(), 4, out.data() + 6);
    return out;
}

QString formatIso(const QDate& date) {
    if (!date.isValid()) {
        return {};
    }
    return fourDigits(date.year()) + u'-' + twoDigits(date.month()) + u'-' + twoDigits(date.day());
}

std::optional<QDate> parseYmdCompact(QAnyStringView text) {
    const QString s = text.toString();
    // Only the length is checked here; non-digits fail inside number(), and "20091231" splits at 4
    // and 6 into 2009, 12 and 31.
    if (s.size() != 8) {
        return std::nullopt;
    }
    const QStringView v(s);
    return makeDate(number(v.mid(0, 4), 4, 4), number(v.mid(4, 2), 2, 2), number(v.mid(6, 2), 2, 2));
}

std::optional<QDate> parseDateText(QAnyStringView text) {
    const QString s = text.toString().trimmed();
    // Slashes are tried before dashes; a text mixing both has one of each and fails both splits,
    // as "31/12-2009" does.
    for (const QChar separator : {QChar(u'/'), QChar(u'-')}) {
        const auto parts = splitThree(s, separator);
        if (!parts) {
            continue;
        }
        // A four-character first part means year first ("2009-12-31"); any other first part is
        // read as a day, and dayFirst then requires a four-digit last part.
        return (*parts)[0].size() == 4 ? yearFirst(*parts) : dayFirst(*parts);
    }
    return std::nullopt;
}

} // namespace vb
