/*
 * Filters for typed keys: each takes a key's 16-bit code and returns it when the field accepts it,
 * or 0 to drop it. The letter and digit tests are ASCII only, so a letter such as Ñ passes only
 * where a filter names it.
 */
#include "platform/validation/validacion.h"

#include <QChar>
#include <QStringView>

namespace validation {

namespace {

bool isDigit(Key key) {
    return key >= u'0' && key <= u'9';
}

bool isAsciiLetter(Key key) {
    return (key >= u'A' && key <= u'Z') || (key >= u'a' && key <= u'z');
}

bool isOneOf(Key key, QStringView set) {
    return set.contains(QChar(key));
}

} // namespace

Key cValidacion::FiltraTeclaNumero(Key key, bool decimalPoint, int, int) const {
    if (isDigit(key) || key == kBackspace || (decimalPoint && key == u'.')) {
        return key;
    }
    return 0;
}

Key cValidacion::FiltraTeclaAlfanumerico(Key key, bool blankAllowed, int) const {
    if (isDigit(key) || isAsciiLetter(key) || key == kBackspace || (blankAllowed && key == u' ')) {
        return key;
    }
    return 0;
}

Key cValidacion::FiltraTeclaMayuscula(Key key) const {
    const QChar c(key);
    if (!c.isLower()) {
        return key;
    }
    // Only capitals the 8-bit code page can hold: the micro sign and ÿ keep their form.
    const char16_t upper = c.toUpper().unicode();
    // 'é' (0xE9) becomes 'É' (0xC9). 'ÿ' would become U+0178, above 0xFF, so 'ÿ' comes back
    // unchanged.
    return upper <= 0xFF ? upper : key;
}

Key cValidacion::FiltraTeclaTexto(Key key, bool names) const {
    if (key == kBackspace) {
        return key;
    }
    if (isDigit(key) || isAsciiLetter(key)) {
        return key;
    }
    // Names take Ñ and ñ, which isAsciiLetter refuses. The e-mail set takes no blank and no
    // brackets.
    if (names) {
        return isOneOf(key, u" Ññ.,-&'()") ? key : Key{0};
    }
    return isOneOf(key, u"_-.@") ? key : Key{0};
}

} // namespace validation
