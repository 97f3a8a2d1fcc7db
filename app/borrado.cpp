#include "app/borrado.h"

#include "schema/schema.h"

#include <array>

namespace app {
namespace {

// The definitive family in the order of deletion; the history family is the same with "H" in
// front, without the import marker.
constexpr std::array<const char*, 19> kFamilia = {
    "DET",        "CAB",          "F7712DIVIDEND", "F7712EXTRANJ", "F7712FIDEICOM",
    "F7714ITF",   "F7714RET",     "F7716DETRTA",   "F7716FEXT",    "F7716NORMAS",
    "F7716PAGOS", "F7718RETCAB",  "F7716RETDET",   "F7716PAGCTA",  "F7716CONDOMI",
    "F7716FIDEI", "F7716IMPORTA", "F7718CORREL",   "F7718DIFCAS"};

bool isHeaderOrBoxes(const QString& table) {
    return table == u"DET" || table == u"CAB";
}

} // namespace

void BorraDeclaracion(db::Database& database, const DeclaracionABorrar& d) {
    db::Database::Transaction transaction(database);
    for (const char* name : kFamilia) {
        const QString table = QString::fromLatin1(name);
        if (d.historico && table == u"F7716IMPORTA")
            continue;
        QString sql = QStringLiteral("DELETE FROM ") + schema::quoted(d.historico ? u'H' + table : table) +
                      QStringLiteral(" WHERE [TIP_DOC_D] = 6 AND [DOC_ID_D] = ? AND [PERIODO] = ? AND "
                                     "[FORMULARIO] = ?");
        QVariantList values = {d.ruc, d.periodo, d.formulario};
        if (isHeaderOrBoxes(table)) {
            sql += QStringLiteral(" AND [SEMANA] = ?");
            values << d.semana;
        }
        if (d.historico) {
            sql += QStringLiteral(" AND [CORREL] = ?");
            values << d.correl;
        }
        database.execute(sql, values);
    }
    transaction.commit();
}

} // namespace app
