#include "returnform/load/working_tables.h"

#include "app/table_copies.h"
#include "schema/return_key.h"
#include "schema/schema.h"

#include <vector>

namespace returnform {
namespace {

// The first working tables of the families run straight on the connection when they are emptied:
// their failure stops the load.
constexpr std::size_t kEmptiedStrictly = 3;

void runReported(db::Database& database, Prompts& prompts, const QString& sql,
                 const QVariantList& params = {}) {
    try {
        database.execute(sql, params, db::OnRowError::FailWhole);
    } catch (const db::DbError& error) {
        // The shared statement report: the user is told and the load goes on.
        prompts.statementFailed(error);
    }
}

} // namespace

void vaciaTemporales(db::Database& database, Prompts& prompts) {
    const std::vector<schema::DetailFamily>& families = schema::detailFamilies();
    for (std::size_t i = 0; i < families.size(); ++i) {
        const QString sql = QStringLiteral("DELETE FROM ") + schema::quoted(families[i].working);
        if (i < kEmptiedStrictly)
            database.execute(sql, {}, db::OnRowError::FailWhole);
        else
            runReported(database, prompts, sql);
    }
}

void copiaTemporales(const ReturnContext& context) {
    const app::DeclaracionOrigen origen{context.ruc, context.periodo, context.enviada, context.correl};
    const std::int16_t shift = context.enviada ? 1 : 0;
    // The data columns follow the return's key (positions 0 to 3); the history tables carry the
    // sending after the key, so their data begin one position later.
    constexpr std::int16_t kFirst = 4;
    for (const schema::DetailFamily& f : schema::detailFamilies()) {
        if (f.dataColumns == 0 || (f.sentOnly && !context.enviada))
            continue;
        const auto last = static_cast<std::int16_t>(kFirst + f.dataColumns - 1);
        app::CopiaATemporal(*context.database, origen, f.definitive, f.history, f.working,
                            static_cast<std::int16_t>(kFirst + shift),
                            static_cast<std::int16_t>(last + shift));
    }
}

void CargaTemporal(const ReturnContext& context, Prompts& prompts) {
    if (context.enviada)
        return;
    const schema::ReturnKey key{.ruc = context.ruc, .periodo = context.periodo};
    runReported(*context.database, prompts,
                QStringLiteral("INSERT INTO [TMP_F7716IMPORTA] ([tip_doc_d], [doc_id_d], [periodo], [Formulario]) "
                               "SELECT [tip_doc_d], [DOC_ID_D], [periodo], [Formulario] FROM [F7716IMPORTA] "
                               "WHERE ") +
                    key.condition(),
                key.values());
}

} // namespace returnform
