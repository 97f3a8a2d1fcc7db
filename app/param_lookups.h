#pragma once

#include "platform/db/database.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// Reads of the family's code table PARAM: slices of a row's value text, document types, and the
// dated values in force for a fiscal year ("2009"). Codes are compared without letter case
// and trailing blanks, so a key stored with a trailing blank ("6 ") is found by "6", through the
// table's index of the trimmed code and key. Each reads the database its caller names; a database
// failure reaches the caller; a missing row gives the documented default.
namespace app {

// The condition of the rows of one PARAM list: one mark, the list's code.
QString condicionListaParam();
// The condition of the rows of one PARAM list with one key: two marks, the code and the key.
QString condicionFilaParam();

// The Funcion of the first row of the list numero with the key argumento, in the order the rows
// were stored; none when there is no such row (a Null Funcion gives "").
std::optional<QString> FuncionParam(const db::Database& base, const QString& numero,
                                    const QString& argumento);

// A row of a PARAM list: its key and its value text (Null gives "").
struct FilaParam {
    QString argumento;
    QString funcion;
};
// The rows of the list numero, in the order they were stored.
std::vector<FilaParam> FilasParam(const db::Database& base, const QString& numero);

// `length` characters of Funcion from position `start` (1-based) of the row numero/argumento;
// "" when there is no such row. With duplicates, the first row the engine returns.
QString LeeParam(db::Database& base, const QString& numero, const QString& argumento, int length, int start);

// Name of a document type: kind 1 the long name, any other kind the short name; "" when the type
// has no row.
QString DescripcionDocumento(db::Database& base, const QString& code, int kind);

// Length of a document number of the type; 8 when the type has no row.
std::int16_t LongitudDocumento(db::Database& base, const QString& code);

// The value of the dated list numero in force at the start of the fiscal year, as the shortest
// number text ("0.041"); "0" when no row is dated in or before the fiscal year.
QString TasaVigenteEjercicio(db::Database& base, const QString& numero, const QString& ejercicio);

// The tax unit of the fiscal year, or of the latest earlier year ("3550"); "" when there is none.
QString ObtieneUIT(db::Database& base, const QString& ejercicio);

// A PARAM value text read as the dated lookups read it: trimmed, the leading number with a point
// as decimal separator (none gives 0), written back as its shortest text ("00003550.00" gives
// "3550").
QString ValorParam(const QString& text);

} // namespace app
