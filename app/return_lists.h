#pragma once

#include "app/user_filter.h"
#include "platform/db/database.h"

#include <QString>

// The lists of the module's saved and sent returns that the registers and the print dialog show:
// the headers with their taxpayers, kept to the user's taxpayers, the period as lists show it.
namespace app {

// A period column ("yyyymm" stored) as the lists show it ("mmyyyy"), as an SQL expression: its
// characters 5 and 6, then 1 to 4.
QString periodoListaSql(const QString& column);

// One list of returns: `columnas` over the header table `cabecera` (CAB or HCAB) as h and its
// taxpayer's CONT row as t, joined by the trimmed number.
struct ListaDeclaraciones {
    QString cabecera;
    QString columnas;
    bool soloRuc = true; // both rows of document type 6
    QString condicion;   // more on h, without its leading " AND "
    QString orden;       // the ORDER BY list
};

// The statement of such a list: the module's form (bound), the list's own condition and the
// user's taxpayers, in its order.
Consulta consultaDeclaraciones(const db::Database& base, const QString& usuario,
                               const ListaDeclaraciones& lista);

} // namespace app
