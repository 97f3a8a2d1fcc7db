#pragma once

#include "details/income/grids/grids_context.h"
#include "platform/text/vb_decimal.h"

#include <QString>

// The counts and totals of the return form's three grids, the dividend total of box 118 and the
// deletes of the dividend, trust and co-owner rows, in the open return's database.
namespace details::income::grids {

inline const QString kTablaDividendos = QStringLiteral("TMP_F7712DIVID");
inline const QString kTablaFideicomisos = QStringLiteral("TMP_F7716FIDEI");
inline const QString kTablaCondominios = QStringLiteral("TMP_F7716CONDOMI");

// The sum of a text column of the whole table, in exact decimals; 0 when it is negative or the
// table is empty.
vb::Decimal Suma_Retencion(db::Database& base, const QString& tabla, const QString& columna);

struct EtiquetasDividendos {
    QString cantidad;    // LblCtd_Retenciones
    QString distribuido; // lblTotal_Distribuido
    QString retencion;   // LblTotal_Retencion
    QString casilla118;  // the distributed total in whole units without separators; "" without one
};
EtiquetasDividendos Cuenta_y_Suma_Dividendos(db::Database& base);

struct EtiquetasFideicomiso {
    QString ctd;      // the hidden label that always holds the count
    QString cantidad; // label18
    QString total;    // LblTotalFid
};
EtiquetasFideicomiso Cuenta_y_Suma_Fideicomiso7716(db::Database& base);

// lblNumSum: "n Registro(s)", "" without co-owners.
QString Cuenta_condomino(db::Database& base);

// The end of every dividend button or double click: box 118 takes the distributed total (or is
// emptied) and its change recalculates the return.
void escribeCasilla118(returnform::ReturnEngine& engine);

// Deletes the dividend of the grid row (by RUC and payment date) after the question; true when
// the user said Yes. The return is marked changed.
bool Eliminar_Dividendos(returnform::ReturnEngine& engine, const StoredRow& fila);
// The same for the trust row, found by its six key values.
bool Eliminar_Fideicomiso(returnform::ReturnEngine& engine, const StoredRow& fila);

// "Eliminar" of the co-owner grid for its current row (none: no row chosen); true when a row
// was deleted. Deleting marks the return changed. titulo is the return form's caption.
bool eliminaCondomino(returnform::ReturnEngine& engine, const std::optional<StoredRow>& fila,
                      const QString& titulo);

// "Nuevo" of the co-owner grid: false (after the message) when 50 co-owners are stored.
bool puedeAgregarCondomino(const returnform::ReturnEngine& engine, const QString& titulo);

inline constexpr int kMaxCondominos = 50;

} // namespace details::income::grids
