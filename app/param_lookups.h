#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <vector>

// Every read of the family's code table PARAM: a row or a list by its code, slices of a row's value
// text, document types, and the dated values in force for a fiscal year ("2009"). Codes are
// compared without letter case and trailing blanks, so a key stored with a trailing blank ("6 ")
// is found by "6", through the table's index of the trimmed code and key. Each reads the database
// its caller names; a database failure reaches the caller; a missing row gives the documented
// default.
namespace app {

// Which blanks of a key the lookup of one row passes over: the trailing ones, as for every code,
// or those at both ends too, as for a bank's or a profession's code (" K5" is "K5"). An index of
// either expression serves it.
enum class BlancosClave { Finales, Todos };

// The Funcion of the first row of the list numero with the key argumento, in the order the rows
// were stored; none when there is no such row (a Null Funcion gives "").
std::optional<QString> FuncionParam(const db::Database& base, const QString& numero, const QString& argumento,
                                    BlancosClave blancos = BlancosClave::Finales);
// The same Funcion as stored: a Null value stays Null; an invalid QVariant when there is no row.
QVariant ValorFuncionParam(const db::Database& base, const QString& numero, const QString& argumento,
                           BlancosClave blancos = BlancosClave::Finales);

// A row of a PARAM list: its key and its value text, or the slice of it that was asked for (Null
// gives "").
struct FilaParam {
    QString argumento;
    QString funcion;
};

// The order of a list's rows, keys compared as every lookup compares them.
enum class OrdenParam {
    Almacenado,       // as the rows were stored
    Clave,            // by key
    ClaveDescendente, // by key, the last first
    Funcion,          // by the value text read (LecturaParam::tramo), then by key
};
// `largo` characters of a value text from position `inicio` (1-based).
struct TramoParam {
    int inicio = 1;
    int largo = 0;
};
// How a list is read: its order, the part of each value text, and which rows.
struct LecturaParam {
    OrdenParam orden = OrdenParam::Almacenado;
    std::optional<TramoParam> tramo; // the whole value text when none
    std::optional<int> marca;        // only the rows whose Funcion holds "1" at this position
};
// The rows of the list numero.
std::vector<FilaParam> FilasParam(const db::Database& base, const QString& numero,
                                  const LecturaParam& lectura = {});

// The document types ("044") offered at the usage position (a "1" there in Funcion), ordered by
// their sort position (characters 56 and 57), then by code; each with its whole Funcion.
std::vector<FilaParam> TiposDocumentoEnUso(const db::Database& base, int usagePosition);

// `length` characters of Funcion from position `start` (1-based) of the row numero/argumento;
// "" when there is no such row. With duplicates, the first row the engine returns.
QString LeeParam(db::Database& base, const QString& numero, const QString& argumento, int length, int start,
                 BlancosClave blancos = BlancosClave::Finales);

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
