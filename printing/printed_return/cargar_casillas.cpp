#include "printing/printed_return/cargar_casillas.h"

#include "app/stored_boxes.h"
#include "platform/db/database.h"
#include "platform/text/vb_number.h"

namespace printing {

void CargarCasillas(PrintedReturn& r, std::int16_t semana) {
    r.BorraArray();
    const QString suffix = r.gbHistorico ? QStringLiteral(" AND [Correl] = ?") : QString();
    QVariantList params{r.gsRuc, r.gsPeriodo, semana};
    if (r.gbHistorico)
        params << r.gsCorrel;
    // The header's key: the declarant's document type first, so that the table's key serves it.
    const QString key = QStringLiteral(" WHERE [TIP_DOC_D] = 6 AND [DOC_ID_D] = ? AND [PERIODO] = ? AND "
                                       "[FORMULARIO] = '7724' AND [SEMANA] = ?") +
                        suffix;
    app::CasillasDe casillas;
    casillas.ruc = r.gsRuc;
    casillas.periodo = r.gsPeriodo;
    casillas.semana = semana;
    if (r.gbHistorico)
        casillas.correl = r.gsCorrel;
    app::LeeCasillasGuardadas(*r.database, casillas, [&](const QString& casilla, const QVariant& valor) {
        const auto box = vb::Val(casilla).toInt64();
        if (box == 721 || box == 722 || box == 790)
            return;
        r.setCasilla(static_cast<int>(box), valor.toString());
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
