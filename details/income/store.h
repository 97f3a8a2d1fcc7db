#pragma once

#include "details/common/row_store.h"
#include "details/income/boxes.h"
#include "details/income/checks.h"
#include "platform/db/recordset.h"
#include "platform/text/vb_decimal.h"

#include <QString>
#include <optional>

// Keyed reads and writes of the payer, voucher, period, donee and bank rows, the counter of
// generated numbers and the counts and totals of a box, in the database the caller names.
namespace details::income {

// One payer of a box; the number as the header holds it ("0" is used for type 99 on every read
// and write).
struct ClavePagador {
    QString casilla;
    int tipo = 0;
    QString numero;
    QString numeroGuardado() const { return numeroAlmacenado(tipo, numero); }
};

// "C" and seven digits from the box's counter; bGraba advances the counter.
QString GeneraNumeroDeDocumento(db::Database& base, const QString& casilla, bool bGraba);

// Deletes the payer's header and its detail rows; always true (a failed statement is reported
// and the next one runs).
bool eliminar_RetPer(db::Database& base, const ClavePagador& pagador);

// The payer's detail rows: count, sum (none without rows) and the rows for the grid, with
// periodo "mmyyyy".
int CanDet(db::Database& base, const ClavePagador& pagador);
std::optional<vb::Decimal> SumaMontoDet(db::Database& base, const ClavePagador& pagador);
db::Recordset detallePagador(db::Database& base, const ClavePagador& pagador);

// Writes the header of the payer: updated when it exists, else added (the box's counter then
// advances when `cuentaNumero`). The total is the detail sum; the name columns of the type.
void grabaCabecera(db::Database& base, const ClavePagador& pagador, const Pagador& datos, bool cuentaNumero);

// The total of the box's list: "" for an empty list, else the sum "###,###,###,##0" (0 when
// negative).
QString totalCasilla(db::Database& base, const QString& casilla);

// The full key of a voucher of box 107 and its stored values.
struct ClaveComprobante {
    ClavePagador pagador;
    QString perTri; // "yyyymm"
    int tipoCp = 0;
    QString serie;
    QString numero;
    QVariant fecha; // the stored date (ISO text)
};
details::Columns columnas(const ClaveComprobante& clave);
// A voucher row from the grid row of detallePagador.
ClaveComprobante claveDeFila(const ClavePagador& pagador, const StoredRow& fila);

// Deletes one voucher (box 107) or one period amount by its full key.
bool eliminaComprobante(db::Database& base, const ClaveComprobante& clave);
bool eliminaPeriodo(db::Database& base, const ClavePagador& pagador, const QString& perTri);

} // namespace details::income
