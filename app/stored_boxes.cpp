/*
 * Reads saved returns by their key: whether a header row exists in CAB, and the box/value rows of
 * DET, or of HDET when the key has a correlative. One private helper builds the statement and its
 * bound values for both box readers, optionally narrowed to one box, so rows always come in
 * week-then-box order.
 */
#include "app/stored_boxes.h"

namespace app {
namespace {

// The statement over the key's columns in the key's order, so that the table's key serves it.
QString consulta(const CasillasDe& clave, QVariantList& params, const QString* casilla) {
    QString sql = QStringLiteral("SELECT [CASILLA], [I_VALOR] FROM ") +
                  (clave.correl ? QStringLiteral("[HDET]") : QStringLiteral("[DET]")) +
                  QStringLiteral(" WHERE ") + clave.condition();
    params = clave.values();
    if (casilla) {
        sql += QStringLiteral(" AND [CASILLA] = ?");
        params << *casilla;
    }
    return sql + QStringLiteral(" ORDER BY [SEMANA], [CASILLA]");
}

} // namespace

bool ExisteDeclaracion(const db::Database& database, const schema::ReturnKey& clave) {
    return !database
                .query(QStringLiteral("SELECT 1 FROM [CAB] WHERE ") + clave.condition() +
                           QStringLiteral(" LIMIT 1"),
                       clave.values())
                .empty();
}

void LeeCasillasGuardadas(const db::Database& database, const CasillasDe& clave,
                          const std::function<void(const QString& casilla, const QVariant& valor)>& fila) {
    QVariantList params;
    const QString sql = consulta(clave, params, nullptr);
    database.forEachRow(sql, params, [&](const QVariantList& row) { fila(row.at(0).toString(), row.at(1)); });
}

QVariant ValorGuardado(const db::Database& database, const CasillasDe& clave, const QString& casilla) {
    QVariantList params;
    const QString sql = consulta(clave, params, &casilla);
    const db::Recordset rows = database.query(sql, params);
    // Row 0, column 1 is the value of the first row in week order, so when several weeks hold the
    // box the earliest week's value is returned; no row gives an invalid QVariant.
    return rows.empty() ? QVariant() : rows.value(0, 1);
}

} // namespace app
