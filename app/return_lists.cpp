/*
 * Builds the SQL of the return lists: the header joined to its CONT row, then the form, the list's
 * condition, the user's filter and the order, appended in that order so the bound values meet
 * their placeholders.
 */
#include "app/return_lists.h"

#include "platform/db/collation.h"
#include "schema/return_key.h"

namespace app {

QString periodoListaSql(const QString& column) {
    // %1 appears twice, so the column is read twice; "202312" shows as "122023".
    return QStringLiteral("substr(%1, 5, 2) || substr(%1, 1, 4)").arg(column);
}

Consulta consultaDeclaraciones(const db::Database& base, const QString& usuario,
                               const ListaDeclaraciones& lista) {
    Consulta c;
    // The taxpayers are the family's rows: their numbers compare trimmed, through CONT's index.
    c.sql = QStringLiteral("SELECT ") + lista.columnas + QStringLiteral(" FROM [") + lista.cabecera +
            QStringLiteral("] h INNER JOIN [CONT] t ON ") +
            db::trimmedKeyJoin(QStringLiteral("t.[DOC_ID_D]"), QStringLiteral("h.[DOC_ID_D]")) +
            QStringLiteral(" WHERE ") +
            (lista.soloRuc ? QStringLiteral("h.[TIP_DOC_D] = 6 AND t.[TIP_DOC_D] = 6 AND ") : QString()) +
            QStringLiteral("h.[FORMULARIO] = ?");
    // Only the form is bound here; condicion and orden go in as raw text, so they must carry no
    // placeholders of their own.
    c.params << schema::formulario();
    if (!lista.condicion.isEmpty())
        c.sql += QStringLiteral(" AND ") + lista.condicion;
    soloDelUsuario(base, usuario, c, QStringLiteral("t.[USUARIO]"));
    if (!lista.orden.isEmpty())
        c.sql += QStringLiteral(" ORDER BY ") + lista.orden;
    return c;
}

} // namespace app
