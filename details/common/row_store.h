#pragma once

#include "details/common/context.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

// Keyed writes of one row of a working table, with the duplicate check and the messages of the
// detail forms' save.
namespace details {

using Columns = std::vector<std::pair<QString, QVariant>>;

struct RowWrite {
    QString table;
    Columns key;          // a new row's key; in Modifica mode the row's own stored key
    Columns duplicateKey; // what a new row may not share with a stored one
    Columns data;         // the columns the form writes
};

// The key of a payment row (box, period, form, order): in Modifica mode the chosen row's own
// stored key, whatever the form's lists hold; else the one typed.
Columns clavePago(const DetailContext& context, const QString& periodo, const QString& formulario,
                  const QString& orden);

enum class Grabado { Si, Duplicado, Fallo };

// Nuevo: a row sharing duplicateKey is refused with duplicateMessage (critical, titled with the
// caption); else the row is inserted. Modifica: the row with that key is updated; when it is gone
// the save fails with "Registro ha sido eliminado por otro usuario". A database failure is shown
// by MensajeErrorDatos. Success shows "La información fue grabada satisfactoriamente. ".
Grabado grabaFila(db::Database& base, Modo modo, const RowWrite& row, const QString& caption,
                  const QString& duplicateMessage);

// Deletes the row with that key (the statement report shows a failure); false when it failed.
bool eliminaFila(db::Database& base, const QString& table, const Columns& key);

// "[a] = ? AND [b] = ?" and the values in order. Keys are stored trimmed, so a text value goes in
// without its trailing blanks: the table's key serves the lookup and finds the stored row.
QString condicion(const Columns& key);
QVariantList valores(const Columns& key);

} // namespace details

namespace details {

// What "&Aceptar" of a detail form gave: a refused entry (the form stays with its inputs), a
// saved new row (the inputs cleared for the next) or the end of the form (a modification saved,
// or a database failure).
enum class Resultado { Rechazado, Grabado, Cerrar };

// "&Aceptar": the checks, the save, the list's reload; Nuevo mode then clears the inputs.
Resultado aceptaDetalle(const DetailContext& context, bool valido, const std::function<Grabado()>& graba,
                        const std::function<void()>& limpia);

} // namespace details
