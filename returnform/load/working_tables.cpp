#include "returnform/load/working_tables.h"

#include "app/globals.h"
#include "app/table_copies.h"

#include <array>

namespace returnform {
namespace {

// In the order they are emptied.
constexpr std::array<const char*, 17> kWorkingTables{
    "TMP_F7712DIVID",  "TMP_F7712EXTRA",  "TMP_F7712FIDEI",   "TMP_F7714ITF",   "TMP_F7714RET",
    "TMP_F7716DETRTA", "TMP_F7716FEXT",   "TMP_F7716NORMAS",  "TMP_F7716PAGOS", "TMP_F7718RETCAB",
    "TMP_F7716RETDET", "TMP_F7716PAGCTA", "TMP_F7716CONDOMI", "TMP_F7716FIDEI", "TMP_F7716IMPORTA",
    "TMP_F7718CORREL", "TMP_F7718DIFCAS",
};
// The first ones run straight on the connection: their failure stops the load.
constexpr std::size_t kEmptiedStrictly = 3;

struct Copy {
    const char* definitive;
    const char* history;
    const char* working;
    std::int16_t first; // the definitive table's positions; the history's are one further on
    std::int16_t last;
    bool sentOnly = false; // the older trust table is refilled only for a sent return
};

// In the order they are copied. The history tables carry the sending after the return's key,
// so their data begin one position later.
constexpr std::array<Copy, 16> kCopies{{
    {"F7712DIVIDEND", "HF7712DIVIDEND", "TMP_F7712DIVID", 4, 8},
    {"F7712EXTRANJ", "HF7712EXTRANJ", "TMP_F7712EXTRA", 4, 8},
    {"F7712FIDEICOM", "HF7712FIDEICOM", "TMP_F7712FIDEI", 4, 19, true},
    {"F7714ITF", "HF7714ITF", "TMP_F7714ITF", 4, 6},
    {"F7714RET", "HF7714RET", "TMP_F7714RET", 4, 8},
    {"F7716DETRTA", "HF7716DETRTA", "TMP_F7716DETRTA", 4, 9},
    {"F7716FEXT", "HF7716FEXT", "TMP_F7716FEXT", 4, 6},
    {"F7716NORMAS", "HF7716NORMAS", "TMP_F7716NORMAS", 4, 9},
    {"F7716PAGOS", "HF7716PAGOS", "TMP_F7716PAGOS", 4, 13},
    {"F7718RETCAB", "HF7718RETCAB", "TMP_F7718RETCAB", 4, 13},
    {"F7716RETDET", "HF7716RETDET", "TMP_F7716RETDET", 4, 13},
    {"F7716PAGCTA", "HF7716PAGCTA", "TMP_F7716PAGCTA", 4, 16},
    {"F7716CONDOMI", "HF7716CONDOMI", "TMP_F7716CONDOMI", 4, 5},
    {"F7716FIDEI", "HF7716FIDEI", "TMP_F7716FIDEI", 4, 12},
    {"F7718CORREL", "HF7718CORREL", "TMP_F7718CORREL", 4, 5},
    {"F7718DIFCAS", "HF7718DIFCAS", "TMP_F7718DIFCAS", 4, 7},
}};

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
    for (std::size_t i = 0; i < kWorkingTables.size(); ++i) {
        const QString sql = QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(kWorkingTables[i]));
        if (i < kEmptiedStrictly)
            database.execute(sql, {}, db::OnRowError::FailWhole);
        else
            runReported(database, prompts, sql);
    }
}

void copiaTemporales(const ReturnContext& context) {
    const app::DeclaracionOrigen origen{context.ruc, context.periodo, context.enviada, context.correl};
    const std::int16_t shift = context.enviada ? 1 : 0;
    for (const Copy& c : kCopies) {
        if (c.sentOnly && !context.enviada)
            continue;
        app::CopiaATemporal(*context.database, origen, QLatin1String(c.definitive), QLatin1String(c.history),
                            QLatin1String(c.working), static_cast<std::int16_t>(c.first + shift),
                            static_cast<std::int16_t>(c.last + shift));
    }
}

void CargaTemporal(const ReturnContext& context, Prompts& prompts) {
    if (context.enviada)
        return;
    runReported(*context.database, prompts,
                QStringLiteral(
                    "INSERT INTO [TMP_F7716IMPORTA] ([tip_doc_d], [doc_id_d], [periodo], [Formulario]) "
                    "SELECT 6, [DOC_ID_D], [periodo], '7724' FROM [F7716IMPORTA] WHERE [tip_doc_d] = 6 AND "
                    "[DOC_ID_D] = ? AND [periodo] = ? AND [Formulario] = '7724'"),
                {context.ruc, context.periodo});
}

} // namespace returnform
