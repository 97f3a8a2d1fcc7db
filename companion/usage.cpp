/*
 * Builds the usage text in Spanish: the call with the program's name in place of %1, each field's
 * width in order, and an example argument of 36 characters.
 */
#include "companion/usage.h"

namespace companion {

QString usage(const QString& program) {
    return QStringLiteral("uso: %1 \"ARGUMENTO\"\n"
                          "  ARGUMENTO tiene 36 caracteres, por posición: tipo de documento (2), número de\n"
                          "  documento completado con blancos (15), formulario (4), periodo (6), semana (1)\n"
                          "  y número NC (8). Por ejemplo:\n"
                          "  %1 \"0610408725131    7724200900012345678\"\n")
        .arg(program);
}

} // namespace companion
