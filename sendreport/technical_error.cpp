/*
 * Builds TechnicalError's description from the number's standard text and checks folders before
 * files are written; what() keeps only the particulars.
 */
#include "sendreport/technical_error.h"

#include <QFileInfo>

namespace sendreport {

TechnicalError::TechnicalError(int number, const QString& particulars)
    : std::runtime_error(particulars.toStdString()), number_(number),
      description_(vb::errorText(number) + QStringLiteral(": ") + particulars) {}

void requireFolder(const QString& folder) {
    if (!QFileInfo(folder).isDir())
        throw TechnicalError(errnum::PathNotFound, QStringLiteral("la carpeta \"%1\" no existe").arg(folder));
}

} // namespace sendreport
