#include "app/globals.h"
#include "platform/db/collation.h"
#include "platform/text/vb_number.h"
#include "returnform/load/carga.h"

#include <limits>
#include <optional>

namespace returnform {
namespace {

struct DetailTable {
    const char* table;
    const char* numberColumn;
};

// A payer's document type as the walk reads it: a 16-bit whole number; nothing for an empty or
// unreadable one.
std::optional<std::int16_t> tipoDe(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    const std::optional<vb::Decimal> number = vb::parseNumber(value.toString());
    if (!number)
        return std::nullopt;
    const vb::Decimal whole = number->round(0);
    if (whole > vb::Decimal(std::numeric_limits<std::int16_t>::max()) ||
        whole < vb::Decimal(std::numeric_limits<std::int16_t>::min()))
        return std::nullopt;
    return static_cast<std::int16_t>(whole.toInt64());
}

void borraSinCabecera(const DetailTable& detail, const QString& sCasilla, Prompts& prompts) {
    const QString casilla = db::collated(QStringLiteral("[casilla]")) + QStringLiteral(" = ?");
    const QString number = db::collated(QStringLiteral("[%1]").arg(QLatin1String(detail.numberColumn)));
    // Read whole before deleting: rows deleted during the walk are still visited.
    const db::Recordset rows =
        app::goBase->query(QStringLiteral("SELECT [tip_doc_ret], [%1] FROM [%2] WHERE ")
                                   .arg(QLatin1String(detail.numberColumn), QLatin1String(detail.table)) +
                               casilla,
                           {sCasilla});
    for (int r = 0; r < rows.rowCount(); ++r) {
        // A row without a readable payer type ends the purge there, without a message: the rows
        // not yet visited stay, and the return still opens.
        const std::optional<std::int16_t> tipo = tipoDe(rows.value(r, 0));
        if (!tipo)
            return;
        const QString numRuc = rows.text(r, 1);
        if (TotDet(sCasilla, *tipo, numRuc) != 0)
            continue;
        try {
            app::goBase->execute(QStringLiteral("DELETE FROM [%1] WHERE ").arg(QLatin1String(detail.table)) +
                                     casilla + QStringLiteral(" AND [tip_doc_ret] = ? AND ") + number +
                                     QStringLiteral(" = ?"),
                                 {sCasilla, *tipo, numRuc}, db::OnRowError::FailWhole);
        } catch (const db::DbError& error) {
            // The shared statement report; the walk goes on.
            prompts.statementFailed(error);
        }
    }
}

} // namespace

double TotDet(const QString& sCasilla, std::int16_t iTipo, const QString& NumRuc) {
    const QVariant tot = app::goBase->scalar(
        QStringLiteral("SELECT count(*) AS [tot] FROM [TMP_F7718RETCAB] WHERE ") +
            db::collated(QStringLiteral("[casilla]")) + QStringLiteral(" = ? AND [tip_doc_ret] = ? AND ") +
            db::collated(QStringLiteral("[num_doc_ret]")) + QStringLiteral(" = ?"),
        {sCasilla, iTipo, NumRuc});
    return tot.isNull() ? 0.0 : tot.toDouble();
}

namespace {
void purga(const DetailTable& detail, const QString& sCasilla, Prompts& prompts) {
    try {
        borraSinCabecera(detail, sCasilla, prompts);
    } catch (const db::DbError&) {
        // The purge is housekeeping done on every opening: a failure of its reads ends it without
        // a message, the rows not yet visited stay and the next opening tries again.
    }
}
} // namespace

void BorroDetSinCab(const QString& sCasilla, Prompts& prompts) {
    purga({"TMP_F7716RETDET", "num_doc_ret"}, sCasilla, prompts);
}

void BorroDetSinCab108(const QString& sCasilla, Prompts& prompts) {
    purga({"TMP_F7716DETRTA", "num_RUC"}, sCasilla, prompts);
}

} // namespace returnform
