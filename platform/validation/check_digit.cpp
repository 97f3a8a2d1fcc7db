#include "platform/validation/validacion.h"

#include <array>

namespace validation {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The weight of the digit that stands `fromRight` digits left of the last: 2, 3, 4, 5, 6, 7, 2, ...
constexpr int weight(int fromRight) {
    return 2 + fromRight % 6;
}

// The check digit of a weighted sum S: r = 11 - (S mod 11); r == 10 gives 0 and r == 11 gives 1,
// so it is always one digit.
int checkDigitOfSum(int sum) {
    const int r = 11 - sum % 11;
    return r == 10 ? 0 : (r == 11 ? 1 : r);
}

// The weights of a taxpayer number's ten leading digits, from the left: 5,4,3,2,7,6,5,4,3,2.
constexpr std::array<int, 10> kRucWeights = [] {
    std::array<int, 10> weights{};
    for (std::size_t i = 0; i < weights.size(); ++i)
        weights[i] = weight(static_cast<int>(weights.size() - 1 - i));
    return weights;
}();

} // namespace

// Modulus 11 with weights 2..7 repeating from the right. The order-number code (app's
// DigitoVerificador) differs on purpose: there a non-digit keeps its weight's place and only 17
// characters count.
int checkDigitModulo11(QStringView digits) {
    int sum = 0;
    int counted = 0;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (!isDigit(digits[i])) {
            continue;
        }
        sum += (digits[i].unicode() - u'0') * weight(counted++);
    }
    return checkDigitOfSum(sum);
}

// A taxpayer number (RUC) is 11 digits; the 11th is the modulus-11 check digit of digits 1..10.
// Every taxpayer number of a custom file passes here: its digits are read and weighed in one pass.
bool cValidacion::ValidaRUC(QStringView number) const {
    if (number.size() != 11) {
        return false;
    }
    int sum = 0;
    for (std::size_t i = 0; i < kRucWeights.size(); ++i) {
        const QChar c = number[static_cast<qsizetype>(i)];
        if (!isDigit(c)) {
            return false;
        }
        sum += (c.unicode() - u'0') * kRucWeights[i];
    }
    return isDigit(number[10]) && checkDigitOfSum(sum) == number[10].unicode() - u'0';
}

QString cValidacion::AgregaDigitoControl(const QString& text) const {
    return text + QString::number(checkDigitModulo11(text));
}

} // namespace validation
