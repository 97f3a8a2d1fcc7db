#pragma once

#include <QString>

// The texts and titles of the send report's messages and reports.
namespace sendreport::text {

inline const QString kMessageTitle = QStringLiteral("Mensaje");
inline const QString kTryAgain = QStringLiteral("Intente nuevamente por favor.");
inline const QString kTechnicalError = QStringLiteral("Error tecnico: ");

inline const QString kNoDataTitle = QStringLiteral("Error");
inline const QString kNoDataFirst = QStringLiteral("¡No existe data para generar el reporte de envío!\r\n\n");
inline const QString kNoDataSecond = QStringLiteral("No existe data para Generar Reporte de Envio!!!\r\n\n");

inline const QString kFormSuffix = QStringLiteral("-ZEP Morvena");

} // namespace sendreport::text
