#include "registers/register_rows.h"

#include "platform/db/collation.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"

namespace registers {

QString periodoMostrado(const QString& column) {
    return QStringLiteral("substr(%1, 5, 2) || substr(%1, 1, 4)").arg(column);
}

std::int16_t semanaDe(const QString& columna) {
    const QString semana = vb::Trim(columna);
    return semana.isEmpty() ? std::int16_t{0} : static_cast<std::int16_t>(vb::Val(semana).toInt64());
}

void soloDelUsuario(const db::Database& base, const QString& usuario, app::Consulta& consulta,
                    const QString& usuarioColumn) {
    if (app::TipoUsuario(base, usuario) == u"0")
        return;
    consulta.sql += QStringLiteral(" AND ") + db::trimmedKeyEquals(usuarioColumn);
    consulta.params << usuario;
}

} // namespace registers
