#pragma once

#include <QString>

// The send report's own texts and titles of its messages and reports; a technical error reads as
// the main program's (app/messages.h), whose widget-free part the send report links.
namespace sendreport::text {

inline const QString kMessageTitle = QStringLiteral("Mensaje");

inline const QString kNoDataTitle = QStringLiteral("Error");
inline const QString kNoDataFirst = QStringLiteral("¡No existe data para generar el reporte de envío!\r\n\n");
inline const QString kNoDataSecond = QStringLiteral("No existe data para Generar Reporte de Envio!!!\r\n\n");

inline const QString kFormSuffix = QStringLiteral("-ZEP Morvena");

} // namespace sendreport::text
