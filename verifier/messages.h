/*
 * Fixed texts shared by the verifier: dialog titles and bodies, plus fragments that other code
 * joins into report lines and into the send file's error mark.
 */
#pragma once

#include <QString>

// The texts and titles of the program's messages.
namespace verifier::text {

inline const QString kProgramTitle = QStringLiteral("Presentación Telemática");
inline const QString kAlreadyRunning = QStringLiteral("La aplicación ya se encuentra en Ejecución");

inline const QString kInconsistentTitle = QStringLiteral("Error en la información a enviar");
// Ends with a space because the report's path is appended right after it.
inline const QString kInconsistent =
    QStringLiteral("Existen datos inconsistentes en la información a enviar. Revisar el archivo ");

inline const QString kValidationTitle = QStringLiteral("Validación");
// Shown alone in a dialog, and also opens the report line that says what stopped the check.
inline const QString kValidationError = QStringLiteral("Error en la validación de las casillas");

inline const QString kRunTimeTitle = QStringLiteral("Error de Ejecución");

// The report's heading and lines.
inline const QString kReportHeading =
    QStringLiteral("Resumen de Inconsistencias en Información a Enviar - Formulario ");
// Starts with the closing parenthesis because a three-digit count goes before it, as in "001) El
// valor de otras rentas exoneradas ...".
inline const QString kLine539 = QStringLiteral(") El valor de otras rentas exoneradas  no coincide con el "
                                               "detalle del asistente (Información complementaria).");
inline const QString kLine540 = QStringLiteral(") El valor de otras rentas Inafectas  no coincide con el "
                                               "detalle del asistente (Información complementaria).");
// The box number goes between this and kLineBoxAfter: box 107 gives ") El valor de la casilla 107
// no coincide con el detalle del asistente.".
inline const QString kLineBoxBefore = QStringLiteral(") El valor de la casilla ");
inline const QString kLineBoxAfter = QStringLiteral(" no coincide con el detalle del asistente.");

// The one line of a send file whose return failed the check.
inline const QString kErrorMark = QStringLiteral(" ERROR");

} // namespace verifier::text
