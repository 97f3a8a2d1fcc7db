#include "registers/register_rows.h"

#include "app/globals.h"
#include "platform/db/collation.h"

#include <QDate>

namespace registers {

QString periodoMostrado(const QString& column) {
    return QStringLiteral("substr(%1, 5, 2) || substr(%1, 1, 4)").arg(column);
}

void soloDelUsuario(app::Consulta& consulta, const QString& usuarioColumn) {
    if (app::TipoUsuario() == u"0")
        return;
    consulta.sql += QStringLiteral(" AND ") + db::trimmedKeyEquals(usuarioColumn);
    consulta.params << app::gsSysUser;
}

QString fechaMostrada(const QString& stored) {
    const QDate date = QDate::fromString(stored.left(10), Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : stored;
}

} // namespace registers
