#include "platform/validation/validacion.h"

namespace validation {

namespace {

QChar fillCharacter(const QString& fill) {
    return fill.isEmpty() ? QChar(u' ') : fill[0];
}

} // namespace

QString cValidacion::RellenaDerecha(const QString& text, int width) const {
    if (width <= 0) {
        return {};
    }
    return text.leftJustified(width, u' ', true);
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
