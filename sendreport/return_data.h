#pragma once

#include "companion/argument.h"
#include "platform/db/database.h"
#include "schema/return_key.h"

#include <QString>
#include <array>
#include <optional>

namespace sendreport {

// What the summary prints of the return, as the run reads it.
struct DatosEnvio {
    QString numDoc;     // the taxpayer number as cut from the argument, trailing blanks included
    QString formulario; // form number
    QString periodo;    // the year: the first four characters of the period
    QString numeroNC;   // the NC number
    QString nombre;     // the taxpayer's name
    bool efectivo = false;
    QString nroCheque;
    QString banco;
    std::array<QString, 700> casillas;    // box n at n - 1, boxes 1 to 700
    std::array<QString, 200> casillas800; // box n at n - 800, boxes 800 to 999

    // The stored text of a box, empty when the return has no row for it.
    const QString& casilla(int box) const;
};

// The return's key as the queries take it: the taxpayer number trimmed, the year, the form and
// the week of the argument.
using ClaveDeclaracion = schema::ReturnKey;

// Throws TechnicalError 13 when the week is not a whole number.
ClaveDeclaracion claveDe(const companion::Argument& argument);

// The payment of the return's header row; false when the return has none.
// Throws db::DbError, or TechnicalError 94 for a null bank code of a cheque payment.
bool LeeCabecera(const db::Database& database, const ClaveDeclaracion& clave, DatosEnvio& datos);

// The bank's name (characters 1 to 36 of its `PARAM` "004" row, trimmed), or the empty text. The
// row's code is compared trimmed at both ends.
QString DescripcionBanco(const db::Database& database, const QString& code);

// Every box row of the return but boxes 721, 722 and 790. Throws db::DbError, or TechnicalError
// 9 for a box number outside 1-700 and 800-999 (the rows before it are kept), 94 for a null value.
void LeeCasillas(const db::Database& database, const ClaveDeclaracion& clave, DatosEnvio& datos);

// The name of the taxpayer with document type 6, or empty when the taxpayer is not registered.
// Throws db::DbError, or TechnicalError 94 for a null name.
std::optional<QString> LeeNombre(const db::Database& database, const QString& taxpayer);

} // namespace sendreport
