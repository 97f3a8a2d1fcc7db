#pragma once

#include "platform/db/db_error.h"

#include <QString>

// The installer's own texts and titles. The installer is built before app, so the texts it shares
// with the main program come from platform/db.
namespace installer::text {

inline const QString kTitleMessage = QStringLiteral("Mensaje");
inline const QString kTitleConnection = db::kConnectionFailureTitle;
inline const QString kTitleStatement = db::kStatementFailureTitle;

inline const QString kInstallZepFirst = QStringLiteral("Debe instalar primero el ZEP ");
inline const QString kDatabaseLocked = QStringLiteral("- La Base de datos esta bloqueda");
inline const QString kTablesExist =
    QStringLiteral("\nSe  detectado que ya existen las tablas del ZEP Dravento"
                   " Desea Sobreescribirlas?");

} // namespace installer::text
