#include "registers/register_rows.h"

#include "app/globals.h"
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

void soloDelUsuario(db::Database& base, app::Consulta& consulta, const QString& usuarioColumn) {
    if (app::TipoUsuario(base) == u"0")
        return;
    consulta.sql += QStringLiteral(" AND ") + db::trimmedKeyEquals(usuarioColumn);
    consulta.params << app::gsSysUser;
}

} // namespace registers
