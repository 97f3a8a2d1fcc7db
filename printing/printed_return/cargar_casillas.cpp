/*
 * Fills a PrintedReturn from storage in two steps. First it reads the saved boxes for the given
 * week, then the five payment fields of the matching header row. The header row comes from HCAB
 * when r.historico is set and from CAB otherwise.
 */
#include "printing/printed_return/cargar_casillas.h"

#include "app/stored_boxes.h"
#include "platform/db/database.h"
#include "platform/text/vb_number.h"

namespace printing {

void CargarCasillas(PrintedReturn& r, std::int16_t semana) {
    r.BorraArray();
    app::CasillasDe casillas = r.clave();
    casillas.semana = semana;
    app::LeeCasillasGuardadas(*r.database, casillas, [&](const QString& casilla, const QVariant& valor) {
        // vb::Val reads the box name as a number, so "0100" and "100" give the same box.
        const auto box = vb::Val(casilla).toInt64();
        if (box == 721 || box == 722 || box == 790)
            return;
        r.setCasilla(static_cast<int>(box), valor.toString());
    });
    // These are cleared before the query, so when no header row matches, all five fields stay
    // empty.
    r.bancoPago.clear();
    r.cheque.clear();
    r.nroCheque.clear();
    r.efectivo.clear();
    r.rectifica.clear();
    const db::Recordset header = r.database->query(
        QStringLiteral("SELECT [bcolibrad], [cheque], [nrocheque], [efectivo], [rectifica] FROM [") +
            (r.historico ? QStringLiteral("HCAB") : QStringLiteral("CAB")) + QStringLiteral("] WHERE ") +
            casillas.condition(),
        casillas.values());
    if (header.empty())
        return;
    r.bancoPago = header.text(0, 0);
    r.cheque = header.text(0, 1);
    r.nroCheque = header.text(0, 2);
    r.efectivo = header.text(0, 3);
    r.rectifica = header.text(0, 4);
}

} // namespace printing
