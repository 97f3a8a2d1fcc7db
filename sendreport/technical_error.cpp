#include "sendreport/technical_error.h"

#include <QFileInfo>

namespace sendreport {

QString standardText(int number) {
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
    default:
        return QStringLiteral("Error definido por la aplicación o por el objeto");
    }
}

TechnicalError::TechnicalError(int number, const QString& particulars)
    : std::runtime_error(particulars.toStdString()), number_(number),
      description_(standardText(number) + QStringLiteral(": ") + particulars) {}

void requireFolder(const QString& folder) {
    if (!QFileInfo(folder).isDir())
        throw TechnicalError(errnum::PathNotFound, QStringLiteral("la carpeta \"%1\" no existe").arg(folder));
}

} // namespace sendreport
