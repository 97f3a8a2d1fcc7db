#include "registers/register_rows.h"

#include "platform/db/collation.h"

namespace registers {

QString periodoMostrado(const QString& column) {
    return QStringLiteral("substr(%1, 5, 2) || substr(%1, 1, 4)").arg(column);
}

void soloDelUsuario(const db::Database& base, const QString& usuario, app::Consulta& consulta,
                    const QString& usuarioColumn) {
    if (app::TipoUsuario(base, usuario) == u"0")
        return;
    consulta.sql += QStringLiteral(" AND ") + db::trimmedKeyEquals(usuarioColumn);
    consulta.params << usuario;
}

} // namespace registers
