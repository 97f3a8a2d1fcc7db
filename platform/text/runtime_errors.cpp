/*
 * Gives the Spanish message for each runtime error number in errnum, with one shared fallback text
 * for every other number.
 */
#include "platform/text/runtime_errors.h"

namespace vb {

QString errorText(int number) {
    switch (number) {
    case errnum::InvalidCall:
        return QStringLiteral("Llamada a procedimiento o argumento no válido");
    case errnum::Overflow:
        return QStringLiteral("Desbordamiento");
    case errnum::SubscriptOutOfRange:
        return QStringLiteral("Subíndice fuera del intervalo");
    case errnum::TypeMismatch:
        return QStringLiteral("No coinciden los tipos");
    case errnum::Internal:
        return QStringLiteral("Error interno");
    case errnum::PathFileAccess:
        return QStringLiteral("Error de acceso a la ruta o el archivo");
    case errnum::PathNotFound:
        return QStringLiteral("No se encontró la ruta de acceso");
    case errnum::InvalidUseOfNull:
        return QStringLiteral("Uso no válido de Null");
    // Zero, negative and unlisted numbers all end here and get the same text, so the message alone
    // cannot tell which number was raised.
    default:
        return kErrorDefinido;
    }
}

} // namespace vb
