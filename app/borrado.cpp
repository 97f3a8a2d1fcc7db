#include "app/borrado.h"

#include "schema/return_key.h"
#include "schema/schema.h"

#include <vector>

namespace app {
namespace {

// One table that holds a return's rows; the box rows and the header also tell the week.
struct Tabla {
    QString name;
    bool semana = false;
};

// The tables that hold a return: its box rows and header, then every detail family; a sent
// return's are the history tables, of the families a sending keeps.
std::vector<Tabla> tablesOf(bool historico) {
    const QString h = historico ? QStringLiteral("H") : QString();
    std::vector<Tabla> tables = {{h + QStringLiteral("DET"), true}, {h + QStringLiteral("CAB"), true}};
    for (const schema::DetailFamily& f : schema::detailFamilies()) {
        const QString& table = historico ? f.history : f.definitive;
        if (!table.isEmpty())
            tables.push_back({table});
    }
    return tables;
}

} // namespace

void BorraDeclaracion(db::Database& database, const DeclaracionABorrar& d) {
    db::Database::Transaction transaction(database);
    for (const Tabla& table : tablesOf(d.historico)) {
        schema::ReturnKey key{.ruc = d.ruc, .periodo = d.periodo, .formulario = d.formulario};
        if (table.semana)
            key.semana = d.semana;
        if (d.historico)
            key.correl = d.correl;
        database.execute(QStringLiteral("DELETE FROM ") + schema::quoted(table.name) + QStringLiteral(" WHERE ") +
                             key.condition(),
                         key.values());
    }
    transaction.commit();
}

} // namespace app
