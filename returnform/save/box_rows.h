#pragma once

#include "platform/db/database.h"
#include "schema/return_key.h"

#include <QString>
#include <cstdint>
#include <optional>

// The box rows of a saved return (DET): one row per filled box, its value encoded as the family's
// other programs read it.
namespace returnform::save {

// The key of the return being saved.
struct ReturnKey {
    QString ruc;     // trimmed
    QString periodo; // trimmed
    std::int16_t semana = 0;

    // Its rows in a table that keeps no week (the details, the import marker, the differences).
    schema::ReturnKey filas() const { return {.ruc = ruc, .periodo = periodo}; }
    // Its header and box rows.
    schema::ReturnKey filasDeSemana() const { return {.ruc = ruc, .periodo = periodo, .semana = semana}; }
};

// A value that writes no row: blank, the empty document number or the empty date mask.
bool CasillaEnBlanco(const QString& value);

// Whether the box keeps its value unchanged (codes, document numbers, names, the telephone, the
// e-mail pieces, co-owners) rather than through the whole-number format.
bool ValorSinFormato(int box);

// The I_VALOR of a box: unchanged for the boxes above, else formatted "###########0" (a value that
// does not read as a number stays as it is). Empty when the value is blank.
std::optional<QString> ValorGrabado(int box, const QString& value);

// The box number as stored: three digits with leading zeros.
QString CasillaTexto(int box);

// Writes one box row of the return (GrabarCasilla): a blank value writes nothing and gives false;
// otherwise the row of the box is added or replaced (the last write of a box wins). Database
// failures reach the caller.
bool GrabarCasilla(db::Database& database, const ReturnKey& key, int box, const QString& value);

// The version-date box (GrabarCasillaVersion): from the PARAM row '856' of the form, characters
// 5-14 of Funcion into the box named by characters 20-22; nothing when there is no row or no box.
void GrabarCasillaVersion(db::Database& database, const ReturnKey& key, const QString& formulario);

// The co-owners of TMP_F7716CONDOMI as the box pairs 400 + 2k (document type) and 401 + 2k
// (number), in the table's order (Grabo_cas_condomino).
void Grabo_cas_condomino(db::Database& database, const ReturnKey& key);

} // namespace returnform::save
