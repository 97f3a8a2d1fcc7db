/*
 * Reads and writes a box's payer headers and their detail rows with keyed SQL, where condicion and
 * valores turn a column list into a WHERE clause and its parameters. The header key uses
 * num_doc_ret, while the detail key takes its number column from columnaNumero, so one payer is
 * matched in both tables. grabaCabecera takes the header total from the detail rows through
 * SumaMontoDet, so a header saved before its detail rows change keeps the old total. totalCasilla
 * sums a box's list, and the voucher helpers rebuild the full key of one box-107 row from a grid
 * row.
 */
#include "details/income/store.h"

#include "app/messages.h"
#include "app/return_lists.h"
#include "details/common/amounts.h"
#include "platform/db/database.h"
#include "platform/text/amount_sum.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"

namespace details::income {

using details::Columns;
using details::condicion;
using details::valores;

// Reads the box's counter, taken as 0 when it has no row, and returns the number one past it. With
// bGraba that number is also stored: the row is updated, or a row holding 1 is inserted. Example:
// a stored 41 returns "C0000042" and, with bGraba, leaves 42. Without bGraba the same number comes
// back on the next call.
QString GeneraNumeroDeDocumento(db::Database& base, const QString& casilla, bool bGraba) {
    const Columns key{{QStringLiteral("casilla"), casilla}};
    const QVariant stored = base.scalar(
        QStringLiteral("SELECT [num_correl] FROM [%1] WHERE %2").arg(kCorrelativos, condicion(key)),
        valores(key));
    const qlonglong actual = stored.isValid() ? stored.toLongLong() : 0;
    if (bGraba) {
        if (stored.isValid())
            base.execute(QStringLiteral("UPDATE [%1] SET [num_correl] = ? WHERE %2")
                             .arg(kCorrelativos, condicion(key)),
                         QVariantList{actual + 1} + valores(key));
        else
            base.execute(
                QStringLiteral("INSERT INTO [%1] ([casilla], [num_correl]) VALUES (?, 1)").arg(kCorrelativos),
                {casilla});
    }
    // A field width of 7 with '0' fill pads short values; it is a minimum, so a counter past
    // 9999999 prints more digits.
    return QStringLiteral("C") + QStringLiteral("%1").arg(actual + 1, 7, 10, QLatin1Char('0'));
}

namespace {

// The header table's key, where the number is always in num_doc_ret.
Columns claveCabecera(const ClavePagador& p) {
    return {{QStringLiteral("casilla"), p.casilla},
            {QStringLiteral("tip_doc_ret"), p.tipo},
            {QStringLiteral("num_doc_ret"), p.numeroGuardado()}};
}

// The detail key differs from the header key only in the number column, which depends on the box.
Columns claveDetalle(const ClavePagador& p) {
    return {{QStringLiteral("casilla"), p.casilla},
            {QStringLiteral("tip_doc_ret"), p.tipo},
            {columnaNumero(p.casilla), p.numeroGuardado()}};
}

} // namespace

// The header goes first. Boxes of class SoloCabecera have no detail table, so only their header is
// deleted. The results of eliminaFila are ignored.
bool eliminar_RetPer(db::Database& base, const ClavePagador& pagador) {
    details::eliminaFila(base, kCabecera, claveCabecera(pagador));
    if (claseDe(pagador.casilla) != Clase::SoloCabecera)
        details::eliminaFila(base, tablaDetalle(pagador.casilla), claveDetalle(pagador));
    return true;
}

// Counts the payer's rows in the box's detail table; 0 when there are none.
int CanDet(db::Database& base, const ClavePagador& pagador) {
    const Columns key = claveDetalle(pagador);
    return base
        .scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE %2")
                    .arg(tablaDetalle(pagador.casilla), condicion(key)),
                valores(key))
        .toInt();
}

namespace {

// The amounts of a query's first column added exactly; none without rows.
std::optional<vb::Decimal> suma(db::Database& base, const QString& sql, const QVariantList& params) {
    vb::AmountSum sum;
    // Tells "no rows" apart from "rows summing to zero". SumaMontoDet leaves the header total
    // blank in the first case.
    bool any = false;
    base.forEachRow(sql, params, [&](const QVariantList& row) {
        any = true;
        // The first amount that is not a number throws, which ends the loop and discards the
        // partial sum.
        if (!sum.add(row.value(0).toString()))
            throw db::DbError(
                db::errc::DataTypeMismatch,
                QStringLiteral("El importe '%1' no es un número.").arg(row.value(0).toString()));
    });
    return any ? std::optional(sum.total()) : std::nullopt;
}

} // namespace

std::optional<vb::Decimal> SumaMontoDet(db::Database& base, const ClavePagador& pagador) {
    const Columns key = claveDetalle(pagador);
    return suma(base,
                QStringLiteral("SELECT [%1] FROM [%2] WHERE %3")
                    .arg(columnaMonto(pagador.casilla), tablaDetalle(pagador.casilla), condicion(key)),
                valores(key));
}

db::Recordset detallePagador(db::Database& base, const ClavePagador& pagador) {
    const Columns key = claveDetalle(pagador);
    // Adds a display column built from per_tri. per_tri itself is still selected, so claveDeFila
    // can read the stored value.
    const QString periodo = app::periodoListaSql(QStringLiteral("[per_tri]")) + QStringLiteral(" AS periodo");
    // For vouchers, every key column is returned so that a grid row can rebuild the voucher's key.
    const QString columns =
        claseDe(pagador.casilla) == Clase::Comprobantes
            ? QStringLiteral("[tip_doc_ret], [num_doc_ret], %1, [tip_cp], [num_serie_cp], [num_cp], "
                             "[fec_emision_cp], [mto_imp_cp], [per_tri]")
                  .arg(periodo)
            : QStringLiteral("[tip_doc_ret], [num_RUC], %1, [mto_retenido], [per_tri]").arg(periodo);
    return base.query(QStringLiteral("SELECT %1 FROM [%2] WHERE %3 ORDER BY [per_tri]")
                          .arg(columns, tablaDetalle(pagador.casilla), condicion(key)),
                      valores(key));
}

void grabaCabecera(db::Database& base, const ClavePagador& pagador, const Pagador& datos, bool cuentaNumero) {
    const Columns key = claveCabecera(pagador);
    // Computed before the transaction opens. It is blank when the payer has no detail rows.
    const std::optional<vb::Decimal> total = SumaMontoDet(base, pagador);
    Columns data{{QStringLiteral("mto_total"), total ? vb::Format(*total, "###########0.#0") : QString()}};
    // RUC and sin-RUC payers store only the name in nombres[3]; every other type stores the three
    // name parts in nombres[0..2].
    if (pagador.tipo == kRuc || pagador.tipo == kSinRuc) {
        data.emplace_back(QStringLiteral("des_razon"), datos.nombres[3].trimmed());
    } else {
        data.emplace_back(QStringLiteral("des_ape_pat"), datos.nombres[0].trimmed());
        data.emplace_back(QStringLiteral("des_ape_mat"), datos.nombres[1].trimmed());
        data.emplace_back(QStringLiteral("des_nombres"), datos.nombres[2].trimmed());
    }
    data.emplace_back(QStringLiteral("ind_importa"), QStringLiteral("0"));

    // The existence check, the write and the counter step run inside one transaction, committed
    // only at the end.
    db::Database::Transaction transaction(base);
    const bool exists =
        base.scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE %2").arg(kCabecera, condicion(key)),
                    valores(key))
            .toInt() > 0;
    QStringList sets;
    QVariantList values;
    for (const auto& [column, value] : data) {
        sets << QStringLiteral("[%1] = ?").arg(column);
        values << value;
    }
    if (exists) {
        base.execute(QStringLiteral("UPDATE [%1] SET %2 WHERE %3")
                         .arg(kCabecera, sets.join(QStringLiteral(", ")), condicion(key)),
                     values + valores(key));
    } else {
        QStringList names;
        QVariantList all;
        Columns columns = key;
        // A new header also takes fec_donacion = "1899-01-01" ahead of the data columns; an update
        // leaves that column alone.
        columns.emplace_back(QStringLiteral("fec_donacion"), QStringLiteral("1899-01-01"));
        columns.insert(columns.end(), data.begin(), data.end());
        for (const auto& [column, value] : columns) {
            names << QStringLiteral("[%1]").arg(column);
            all << value;
        }
        base.execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                         .arg(kCabecera, names.join(QStringLiteral(", ")), db::placeholders(all.size())),
                     all);
        // The counter moves only when a header is inserted, so saving an existing payer again does
        // not use up a number.
        if (cuentaNumero)
            GeneraNumeroDeDocumento(base, pagador.casilla, true);
    }
    transaction.commit();
}

namespace {

int cuentaCabeceras(db::Database& base, const QString& casilla) {
    return base
        .scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [casilla] = ?").arg(kCabecera), {casilla})
        .toInt();
}

} // namespace

QString totalCasilla(db::Database& base, const QString& casilla) {
    // A box without headers shows a blank total, even if detail rows exist.
    if (cuentaCabeceras(base, casilla) == 0)
        return QString();
    QString sql;
    switch (claseDe(casilla)) {
    case Clase::Comprobantes:
    case Clase::SoloCabecera:
        sql = QStringLiteral("SELECT [%1] FROM [%2] WHERE [casilla] = ?")
                  .arg(columnaMonto(casilla),
                       claseDe(casilla) == Clase::Comprobantes ? kComprobantes : kCabecera);
        break;
    // Month amounts are summed only when a header still matches them on casilla, type, and num_RUC
    // = num_doc_ret.
    case Clase::Periodos:
        // A month left without its payer's header belongs to no payer of the box.
        sql = QStringLiteral(
                  "SELECT d.[mto_retenido] FROM [%1] d WHERE d.[casilla] = ? AND EXISTS (SELECT 1 "
                  "FROM [%2] c WHERE c.[casilla] = d.[casilla] AND c.[tip_doc_ret] = d.[tip_doc_ret] "
                  "AND c.[num_doc_ret] = d.[num_RUC])")
                  .arg(kPeriodos, kCabecera);
        break;
    }
    const vb::Decimal total = suma(base, sql, {casilla}).value_or(vb::Decimal());
    // Negative totals show 0, with group separators and no decimals. Example: 1234567 gives
    // "1,234,567", and -5 gives "0".
    return vb::Format(total.isNegative() ? vb::Decimal() : total, "###,###,###,##0");
}

// The order matters: index 4 is tip_cp, which GrabarDet reads by position.
details::Columns columnas(const ClaveComprobante& c) {
    return {{QStringLiteral("casilla"), c.pagador.casilla},
            {QStringLiteral("tip_doc_ret"), c.pagador.tipo},
            {QStringLiteral("num_doc_ret"), c.pagador.numeroGuardado()},
            {QStringLiteral("per_tri"), c.perTri},
            {QStringLiteral("tip_cp"), c.tipoCp},
            {QStringLiteral("num_serie_cp"), c.serie},
            {QStringLiteral("num_cp"), c.numero},
            {QStringLiteral("fec_emision_cp"), c.fecha}};
}

// The payer part comes from the caller; only the voucher fields are read from the grid row.
ClaveComprobante claveDeFila(const ClavePagador& pagador, const StoredRow& fila) {
    ClaveComprobante c;
    c.pagador = pagador;
    c.perTri = storedText(fila, QStringLiteral("per_tri"));
    c.tipoCp = fila.value(QStringLiteral("tip_cp")).toInt();
    c.serie = storedText(fila, QStringLiteral("num_serie_cp"));
    c.numero = storedText(fila, QStringLiteral("num_cp"));
    c.fecha = fila.value(QStringLiteral("fec_emision_cp"));
    return c;
}

bool eliminaComprobante(db::Database& base, const ClaveComprobante& clave) {
    return details::eliminaFila(base, kComprobantes, columnas(clave));
}

// One month's amount is keyed by the payer's detail key plus per_tri.
bool eliminaPeriodo(db::Database& base, const ClavePagador& pagador, const QString& perTri) {
    Columns key = claveDetalle(pagador);
    key.emplace_back(QStringLiteral("per_tri"), perTri);
    return details::eliminaFila(base, kPeriodos, key);
}

} // namespace details::income
