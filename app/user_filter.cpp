#include "app/user_filter.h"

#include "platform/db/collation.h"
#include "platform/text/vb_string.h"

namespace app {

QString TipoUsuario(const db::Database& base, const QString& usuario) {
    // The name comes from a settings file anyone can edit: a missing name never gains the rights of
    // a row stored with an empty name.
    if (vb::Trim(usuario).isEmpty())
        return QStringLiteral("1");
    const db::Recordset rs = base.query(QStringLiteral("SELECT [Tipo] FROM [CLAVES] WHERE %1")
                                            .arg(db::trimmedKeyEquals(QStringLiteral("[Usuario]"))),
                                        {usuario});
    return rs.empty() ? QStringLiteral("1") : rs.text(0, 0);
}

void soloDelUsuario(const db::Database& base, const QString& usuario, Consulta& consulta,
                    const QString& usuarioColumn) {
    if (TipoUsuario(base, usuario) == u"0")
        return;
    consulta.sql += QStringLiteral(" AND ") + db::trimmedKeyEquals(usuarioColumn);
    consulta.params << usuario;
}

} // namespace app
