#include "platform/validation/validacion.h"

namespace validation {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

// Modulus 11 with weights 2..7 repeating from the right: for the ten leading digits of a taxpayer
// number this is 5,4,3,2,7,6,5,4,3,2 from the left. S = weighted sum, r = 11 - (S mod 11);
// r == 10 gives 0 and r == 11 gives 1, so the check digit is always one digit. The order-number
// code (app's DigitoVerificador) differs on purpose: there a non-digit keeps its weight's place
// and only 17 characters count.
int checkDigitModulo11(QStringView digits) {
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (!isDigit(digits[i])) {
            continue;
        }
        sum += (digits[i].unicode() - u'0') * weight;
        weight = weight == 7 ? 2 : weight + 1;
    }
    const int r = 11 - sum % 11;
    return r == 10 ? 0 : (r == 11 ? 1 : r);
}

// A taxpayer number (RUC) is 11 digits; the 11th is the modulus-11 check digit of digits 1..10
// (weights 5,4,3,2,7,6,5,4,3,2; r = 11 - (S mod 11); r == 10 -> 0, r == 11 -> 1).
bool cValidacion::ValidaRUC(const QString& number) const {
    if (number.size() != 11) {
        return false;
    }
    for (const QChar c : number) {
        if (!isDigit(c)) {
            return false;
        }
    }
    return checkDigitModulo11(QStringView(number).first(10)) == number[10].unicode() - u'0';
}

QString cValidacion::AgregaDigitoControl(const QString& text) const {
    return text + QString::number(checkDigitModulo11(text));
}

} // namespace validation
