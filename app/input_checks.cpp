/*
 * Checks typed text with the vb text helpers, reading numbers through vb::Val and counting
 * positions from 1 as Mid does. ValidaDigitos shows its own failures in a box titled Validación.
 * The date, e-mail and document-number checks only return a result. ValidaNumDoc takes its length
 * and type rules from fixed positions in the Funcion text of the document type's PARAM row.
 * IncrementaContador does its sum in int, so a result beyond 16 bits is caught before the counter
 * is touched.
 */
#include "app/input_checks.h"

#include "app/param_lookups.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "platform/ui/shell.h"
#include "platform/validation/validacion.h"
#include "schema/param_codes.h"

#include <limits>
#include <stdexcept>

namespace app {
namespace {

const QString kValidacion = QStringLiteral("Validación");

// Only lowercase ASCII counts, so callers lower the text first, and accented letters fail.
bool isLetter(QChar c) {
    return c >= u'a' && c <= u'z';
}
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The start is 1-based: on "15/01/2009", start 4 and length 2 read "01", which gives 1.
int numberAt(const QString& text, qsizetype start, qsizetype length) {
    return static_cast<int>(vb::Val(vb::Mid(text, start, length)).toInt64());
}

bool correoValido(const QString& typed) {
    const QString text = vb::Trim(typed).toLower();
    if (text.isEmpty())
        return false;
    const qsizetype at = text.indexOf(u'@') + 1; // 1-based, 0 when absent
    const qsizetype n = text.size();

    bool previousSpecial = false;
    bool seenAt = false;
    qsizetype lastPoint = 0;
    qsizetype separator = 0;
    for (qsizetype i = 1; i <= n; ++i) {
        const QChar c = text[i - 1];
        if (isLetter(c) || isDigit(c)) {
            previousSpecial = false;
            continue;
        }
        // A sign right after another sign fails, as in "a..b" or "a.@b".
        if ((c != u'_' && c != u'-' && c != u'.' && c != u'@') || previousSpecial)
            return false;
        previousSpecial = true;
        if (c == u'@') {
            if (seenAt)
                return false;
            seenAt = true;
            separator = i;
        } else if (c == u'.') {
            lastPoint = i;
            if (i > at && i - separator - 1 < 2)
                return false;
            separator = i;
        }
    }
    if (!seenAt || lastPoint == 0 || lastPoint < at)
        return false;
    const qsizetype lastLabel = n - lastPoint;
    if (lastLabel < 2 || lastLabel > 3)
        return false;
    // Index `at` (0-based) is the character after the @, so only letters and points pass there,
    // and digits, "-" and "_" fail.
    for (qsizetype i = at; i < n; ++i) {
        if (!isLetter(text[i]) && text[i] != u'.')
            return false;
    }
    return true;
}

} // namespace

// Each pass capitalises everything before the comma it removes, so "a,b,c" becomes "Ab,c" and then
// "ABc". Letters after the last comma keep their case.
QString SinComas(QString& text) {
    for (qsizetype p = text.indexOf(u','); p >= 0; p = text.indexOf(u','))
        text = text.left(p).toUpper() + text.mid(p + 1);
    return text;
}

// The text is left comma-free in place but never set to "0.00", and a nonzero result comes back
// untrimmed: " 0 " gives "0.00", " 12 " gives " 12 ".
QString NormalizaMonto(QString& text) {
    SinComas(text);
    const QString trimmed = vb::Trim(text);
    if (trimmed.isEmpty() || trimmed == u"0" || trimmed == u".")
        return QStringLiteral("0.00");
    return text;
}

QString NormalizaMonto(const QString& text) {
    QString copy = text;
    return NormalizaMonto(copy);
}

// With digits 3 and decimals 2: "1234.5" fails because 4 integers > 3, "12.345" fails because 3
// decimals > 2, and "1234" fails on its length. Signs and blanks count as characters. With
// "NOTAS", an empty text becomes "0.00" and then fails, because the zero check comes first.
bool ValidaDigitos(QString& text, int digits, int decimals, const QString& context) {
    if (decimals == 0)
        decimals = 2;
    const bool wasEmpty = text.isEmpty();
    if (wasEmpty)
        text = QStringLiteral("0.00");
    if (context == u"NOTAS" && vb::Val(text).isZero())
        return false;
    if (wasEmpty)
        return true;

    const qsizetype point = text.indexOf(u'.') + 1;
    const auto tooLong = [&] {
        ui::showMessage(
            QStringLiteral("Registre como máximo %1 enteros y %2 decimales").arg(digits).arg(decimals),
            kValidacion, ui::Icon::Critical);
        return false;
    };
    if (point - 1 > digits)
        return tooLong();
    if (point == 0)
        return text.size() <= digits ? true : tooLong();
    // The integer-part check runs first, so "1234.5.6" with digits 3 shows the length message, not
    // this one.
    if (text.count(u'.') > 1) {
        ui::showMessage(QStringLiteral("No registre mas de un punto decimal"), kValidacion);
        return false;
    }
    return text.size() - point <= decimals ? true : tooLong();
}

bool ValidaDigitos(const QString& text, int digits, int decimals, const QString& context) {
    QString copy = text;
    return ValidaDigitos(copy, digits, decimals, context);
}

// Year, then month, then day decide. With today 15/01/2010, "20/12/2009" passes and "16/01/2010"
// fails.
bool ValidaFechaNoFutura(const QString& date, const QDate& today) {
    const int day = numberAt(date, 1, 2);
    const int month = numberAt(date, 4, 2);
    const int year = static_cast<int>(vb::Val(vb::Right(date, 4)).toInt64());
    if (year != today.year())
        return year < today.year();
    if (month != today.month())
        return month < today.month();
    return day <= today.day();
}

bool ValidaCorreo(const QString& text) {
    try {
        return correoValido(text);
    } catch (const std::exception&) {
        // Whatever goes wrong while reading the address, it is not a valid one.
        return false;
    }
}

bool ValidaNumDoc(db::Database& base, const QString& type, const QString& number) {
    if (vb::Trim(type).isEmpty() || vb::Trim(number).isEmpty())
        return false;
    // "06" is looked up as "6": the stored keys carry no leading zero.
    const std::optional<QString> row =
        FuncionParam(base, schema::param::kTiposDocumento, vb::CStr(vb::Val(type)));
    if (!row)
        return false;
    const QString& funcion = *row;

    bool valid = true;
    // A number with blanks around it is measured trimmed, but the component is given it untrimmed.
    const qsizetype length = vb::Trim(number).size();
    const int allowed = numberAt(funcion, 46, 2);
    // A nonzero digit at position 130 makes the two-digit value at 46 the exact length; otherwise
    // it is a maximum. With 8 and exact, "1234567" fails.
    if (numberAt(funcion, 130, 1) != 0 ? length != allowed : length > allowed)
        valid = false;
    // The component is asked whatever the length check found.
    const validation::cValidacion util;
    // A nonzero digit at position 128 picks the numeric check; otherwise the alphanumeric one.
    const bool accepted = numberAt(funcion, 128, 1) != 0 ? util.ValidaNumero(number, false, 0, 0)
                                                         : util.ValidaAlfanumerico(number, 0, 0);
    return valid && accepted;
}

QString IncrementaContador(std::int16_t& counter, std::int16_t step) {
    // With counter 32767 and step 1, the sum 32768 exceeds the maximum, so it throws and the
    // counter stays 32767.
    const int sum = counter + step;
    if (sum > std::numeric_limits<std::int16_t>::max() || sum < std::numeric_limits<std::int16_t>::min())
        throw std::overflow_error("IncrementaContador: desbordamiento");
    counter = static_cast<std::int16_t>(sum);
    return QString::number(counter);
}

} // namespace app
