#include "returnform/load/carga.h"

namespace returnform {
namespace {

struct DetailTable {
    const char* table;
    const char* numberColumn;
};

// One statement removes every row of the box whose payer has no header in the box: its cost
// follows the box's rows, each served by the header table's key, never a count per row. The
// payer's type is a key column, never Null, so no row can stop the purge halfway.
void purga(db::Database& database, const DetailTable& detail, const QString& sCasilla, Prompts& prompts) {
    const QString table = QLatin1String(detail.table);
    const QString number = QLatin1String(detail.numberColumn);
    try {
        database.execute(
            QStringLiteral("DELETE FROM [%1] WHERE [casilla] = ? AND NOT EXISTS (SELECT 1 FROM "
                           "[TMP_F7718RETCAB] AS h WHERE h.[casilla] = [%1].[casilla] AND h.[tip_doc_ret] = "
                           "[%1].[tip_doc_ret] AND h.[num_doc_ret] = [%1].[%2])")
                .arg(table, number),
            {sCasilla}, db::OnRowError::FailWhole);
    } catch (const db::DbError& error) {
        // The shared statement report; the opening goes on and the next one tries again.
        prompts.statementFailed(error);
    }
}

} // namespace

void BorroDetSinCab(db::Database& database, const QString& sCasilla, Prompts& prompts) {
    purga(database, {"TMP_F7716RETDET", "num_doc_ret"}, sCasilla, prompts);
}

void BorroDetSinCab108(db::Database& database, const QString& sCasilla, Prompts& prompts) {
    purga(database, {"TMP_F7716DETRTA", "num_RUC"}, sCasilla, prompts);
}

} // namespace returnform
