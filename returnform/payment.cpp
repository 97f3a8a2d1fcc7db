/*
 * Fills the payment block held in pago_. CalcularImporteTotal turns boxes 166 and 168 into the
 * amount to pay. CargarCab reads the stored amount and the header's payment fields back when a
 * return is opened, using the working header table, or for a sent return the history table
 * narrowed to its sending. Both methods write the amount as display text.
 */
#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "returnform/return_engine.h"
#include "returnform/return_key.h"

namespace returnform {

void ReturnEngine::CalcularImporteTotal() {
    // With both boxes empty the amount is blanked rather than shown as 0.
    if (Vacio(166) && Vacio(168)) {
        pago_.setImporte(QString());
        return;
    }
    const vb::Decimal total = Vale(166) + Vale(168);
    // A negative sum shows as its absolute value in parentheses: a sum of -300 is shown as
    // "(300)".
    pago_.setImporte(total.isNegative() ? vb::Format(total.abs(), "(###,###,###,##0)")
                                        : vb::Format(total, "###,###,###,##0"));
}

// The stored payment data of the return: the amount of box 598, and from the header the method,
// the bank and the cheque number; for a sent return also its order number.
void ReturnEngine::CargarCab() {
    db::Database& db = database();
    QVariantList params = returnKeyValues(context_, context_.ruc);
    QString headerTable = QStringLiteral("CAB");
    QString where = returnKeyCondition();
    if (context_.enviada) {
        headerTable = QStringLiteral("HCAB");
        where += QStringLiteral(" AND [CORREL] = ?");
        params << context_.correl;
    }
    const QVariant amount = app::ValorGuardado(db, casillasDe(context_), QStringLiteral("598"));
    pago_.setImporte(amount.isNull() ? QString() : amount.toString());

    const db::Recordset header =
        db.query(QStringLiteral("SELECT * FROM [%1] WHERE %2").arg(headerTable, where), params);
    if (context_.enviada && !header.empty()) {
        const QVariant norden = header.value(0, QStringLiteral("NORDEN"));
        controls_.setText(Control::txtOrden, norden.isNull() ? QStringLiteral("0") : norden.toString());
    }
    // Without a header row the method, bank and cheque number keep the values they had; only the
    // amount has been set by then.
    if (header.empty())
        return;
    if (!(vb::Trim(header.text(0, QStringLiteral("cheque"))).isEmpty() &&
          vb::Trim(pago_.numcheque()).isEmpty()))
        pago_.setFormapago(QStringLiteral("C"));
    pago_.setBanco(vb::Trim(header.text(0, QStringLiteral("bcolibrad"))));
    pago_.setNumcheque(vb::Trim(header.text(0, QStringLiteral("nrocheque"))));
}

} // namespace returnform
