#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QVariantList>

// Which taxpayers a family user may see: the lists of taxpayers and of returns keep to them.
namespace app {

// A statement with its bound values.
struct Consulta {
    QString sql;
    QVariantList params;
};

// The CLAVES type of the family user `usuario` (the session's) in the database; "1" when the user has
// no row or no name. Only "0" sees every taxpayer. The user name is always a bound value.
QString TipoUsuario(const db::Database& base, const QString& usuario);

// Keeps a list to the taxpayers recorded under the family user `usuario` (a bound value) unless the
// user is of type "0" in the database: " AND " and the condition on the CONT column given.
void soloDelUsuario(const db::Database& base, const QString& usuario, Consulta& consulta,
                    const QString& usuarioColumn);

} // namespace app
