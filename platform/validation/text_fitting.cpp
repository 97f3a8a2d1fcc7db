#include "platform/validation/validacion.h"

namespace validation {

namespace {

QChar fillCharacter(const QString& fill) {
    return fill.isEmpty() ? QChar(u' ') : fill[0];
}

} // namespace

QString cValidacion::RellenaDerecha(const QString& text, int width) const {
    // A longer text comes back whole: the country list pads four-character codes to
    // width 2 and reads the code back from the item's first four characters.
    return text.leftJustified(width, u' ', false);
}

QString cValidacion::AjustaAncho(const QString& text, int width, const QString& fill) const {
    if (width <= 0) {
        return {};
    }
    return text.leftJustified(width, fillCharacter(fill), true);
}

QString cValidacion::RellenaIzquierda(const QString& text, int width, const QString& fill) const {
    return text.rightJustified(width < 0 ? 0 : width, fillCharacter(fill));
}

} // namespace validation
