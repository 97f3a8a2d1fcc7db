#include "printing/printed_return/cargar_casillas.h"

#include "platform/db/database.h"
#include "platform/text/vb_number.h"

namespace printing {

void CargarCasillas(PrintedReturn& r, std::int16_t semana) {
    r.BorraArray();
    const QString suffix = r.gbHistorico ? QStringLiteral(" AND [Correl] = ?") : QString();
    QVariantList params{r.gsRuc, r.gsPeriodo, semana};
    if (r.gbHistorico)
        params << r.gsCorrel;
    // The declarant's document type first, so that the table's key serves the lookup.
    const QString key = QStringLiteral(" WHERE [TIP_DOC_D] = 6 AND [DOC_ID_D] = ? AND [PERIODO] = ? AND "
                                       "[FORMULARIO] = '7724' AND [SEMANA] = ?") +
                        suffix;
    r.database->forEachRow(QStringLiteral("SELECT [CASILLA], [I_VALOR] FROM [") +
                               (r.gbHistorico ? QStringLiteral("HDET") : QStringLiteral("DET")) +
                               QStringLiteral("]") + key,
                           params, [&](const QVariantList& row) {
                               const auto box = vb::Val(row.at(0).toString()).toInt64();
                               if (box == 721 || box == 722 || box == 790)
                                   return;
                               r.setCasilla(static_cast<int>(box), row.at(1).toString());
                           });
    r.gsBancoPago.clear();
    r.gsCheque.clear();
    r.gsNroCheque.clear();
    r.gsEfectivo.clear();
    r.gsRectifica.clear();
    const db::Recordset header = r.database->query(
        QStringLiteral("SELECT [bcolibrad], [cheque], [nrocheque], [efectivo], [rectifica] FROM [") +
            (r.gbHistorico ? QStringLiteral("HCAB") : QStringLiteral("CAB")) + QStringLiteral("]") + key,
        params);
    if (header.empty())
        return;
    r.gsBancoPago = header.text(0, 0);
    r.gsCheque = header.text(0, 1);
    r.gsNroCheque = header.text(0, 2);
    r.gsEfectivo = header.text(0, 3);
    r.gsRectifica = header.text(0, 4);
}

} // namespace printing
