#include "platform/text/vb_date.h"
#include "platform/validation/validacion.h"

#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace validation {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

constexpr qsizetype kDigitPositions[] = {0, 1, 3, 4, 5, 6}; // of "mm/yyyy"

// The first day of an "mm/yyyy" month, or nothing.
std::optional<QDate> parseMonth(const QString& text) {
    if (text.size() != 7 || text[2] != u'/') {
        return std::nullopt;
    }
    // Two digits of a month and four of a year, what the periods hold, are read here; the general
    // reading of dates gives the same day for them and serves every other text.
    const auto digit = [&](qsizetype i) { return text[i].unicode() - u'0'; };
    const bool digits = std::all_of(std::begin(kDigitPositions), std::end(kDigitPositions),
                                    [&](qsizetype i) { return isDigit(text[i]); });
    if (digits) {
        const int month = digit(0) * 10 + digit(1);
        const int year = digit(3) * 1000 + digit(4) * 100 + digit(5) * 10 + digit(6);
        if (month >= 1 && month <= 12 && year >= 1000)
            return QDate(year, month, 1);
    }
    return vb::parseDmy(QStringLiteral("01/") + text);
}

// An invalid date stands for a missing one, which no range holds.
bool inRange(const QDate& value, const QDate& lower, const QDate& upper) {
    return value.isValid() && lower.isValid() && upper.isValid() && lower <= value && value <= upper;
}

QDate orInvalid(const std::optional<QDate>& date) {
    return date.value_or(QDate());
}

} // namespace

bool cValidacion::ExisteArchivoFisico(const QString& path) const {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool cValidacion::ValidaRangoFecha(const QString& date, const QString& lower, const QString& upper) const {
    return inRange(orInvalid(vb::parseDmy(date)), orInvalid(vb::parseDateText(lower)),
                   orInvalid(vb::parseDateText(upper)));
}

bool cValidacion::ValidaRangoFecha(const QString& date, const QDate& lower, const QDate& upper) const {
    return inRange(orInvalid(vb::parseDmy(date)), lower, upper);
}

bool cValidacion::ValidaRangoPeriodo(const QString& period, const QString& lower, const QDate& upper) const {
    // Months compare by their first day, so any day of the upper bound's month lets that month in.
    const QDate upperMonth = upper.isValid() ? QDate(upper.year(), upper.month(), 1) : QDate();
    return inRange(orInvalid(parseMonth(period)), orInvalid(parseMonth(lower)), upperMonth);
}

bool cValidacion::ValidaRangoPeriodo(const QString& period, const QString& lower,
                                     const QString& upper) const {
    const auto upperDate = vb::parseDateText(upper);
    return upperDate && ValidaRangoPeriodo(period, lower, *upperDate);
}

void cValidacion::ValidaRangoPeriodo(const QString& period, const QString& lower, const QDate& upper,
                                     bool& result) const {
    result = ValidaRangoPeriodo(period, lower, upper);
}

bool cValidacion::ValidaAlfanumerico(const QString& text, int, int) const {
    if (text.isEmpty()) {
        return false;
    }
    for (const QChar c : text) {
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        if (!letter && !isDigit(c)) {
            return false;
        }
    }
    return true;
}

bool cValidacion::ValidaNumero(const QString& text, bool decimalPoint, int, int) const {
    bool digits = false;
    bool point = false;
    for (const QChar c : text) {
        if (isDigit(c)) {
            digits = true;
        } else if (decimalPoint && c == u'.' && !point) {
            point = true;
        } else if (decimalPoint && c == u',' && digits && !point) {
            continue; // thousands separator of a typed or imported amount
        } else {
            return false;
        }
    }
    return digits;
}

} // namespace validation
