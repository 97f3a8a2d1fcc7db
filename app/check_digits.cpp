/*
 * Computes a modulus-11 check digit over at most 17 characters, and builds the two-character
 * verification code from two such digits. Each const overload copies its argument, so only the
 * non-const ones trim the caller's text.
 */
#include "app/check_digits.h"

#include "platform/text/vb_string.h"

#include <array>

namespace app {

QString DigitoVerificador(QString& text) {
    text = vb::Trim(vb::Left(text, 17));
    if (text.isEmpty())
        return {};
    // Not validation::checkDigitModulo11, on purpose: here a character that is no digit still
    // takes its weight's place, and only 17 characters count.
    static constexpr std::array<int, 17> weights = {2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6};
    int sum = 0;
    // Weights run from the rightmost character leftwards: 2 to 7, then again from 2. For "12": 2×2
    // + 1×3 = 7.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[text.size() - 1 - i];
        if (c >= u'0' && c <= u'9')
            sum += (c.unicode() - u'0') * weights[static_cast<std::size_t>(i)];
    }
    // With sum 7, r = 4, so "12" becomes "124". A remainder of 0 gives r = 11, which maps to 1,
    // and r = 10 maps to 0.
    const int r = 11 - sum % 11;
    const int digit = r == 11 ? 1 : (r == 10 ? 0 : r);
    return text + QString::number(digit);
}

QString DigitoVerificador(const QString& text) {
    QString copy = text;
    return DigitoVerificador(copy);
}

QString CalculaVerificador(QString& control, const QString& order) {
    // Mid(…, 9, 1) is the ninth character. For an 8-character control number that is its check
    // digit. For a shorter one it is empty, and the code keeps only the second character.
    const QString first = vb::Mid(DigitoVerificador(control), 9, 1);
    const QString second = vb::Right(DigitoVerificador(control + order + first), 1);
    return first + second;
}

QString CalculaVerificador(const QString& control, const QString& order) {
    QString copy = control;
    return CalculaVerificador(copy, order);
}

bool ValidaVerificador(QString& control, const QString& order, const QString& typed) {
    return typed == CalculaVerificador(control, order);
}

bool ValidaVerificador(const QString& control, const QString& order, const QString& typed) {
    QString copy = control;
    return ValidaVerificador(copy, order, typed);
}

} // namespace app
