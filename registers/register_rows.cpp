#include "registers/register_rows.h"

#include "app/globals.h"
#include "platform/db/collation.h"

namespace registers {

QString periodoMostrado(const QString& column) {
    return QStringLiteral("substr(%1, 5, 2) || substr(%1, 1, 4)").arg(column);
}

void soloDelUsuario(db::Database& base, app::Consulta& consulta, const QString& usuarioColumn) {
    if (app::TipoUsuario(base) == u"0")
        return;
    consulta.sql += QStringLiteral(" AND ") + db::trimmedKeyEquals(usuarioColumn);
    consulta.params << app::gsSysUser;
}

} // namespace registers
