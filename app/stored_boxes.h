#pragma once

#include "platform/db/database.h"
#include "schema/return_key.h"

#include <QString>
#include <QVariant>
#include <functional>

// A stored return: whether it is saved, and its box rows (the one reader of DET and HDET by the
// return's key).
namespace app {

// A saved return of the key has its header in CAB; with no week named, of any week.
bool ExisteDeclaracion(const db::Database& database, const schema::ReturnKey& clave);

// Which return's rows: a saved return (DET), or one sending of it (HDET, by its correlative);
// with no week named, every week, the earliest first.
using CasillasDe = schema::ReturnKey;

// Each box row in the order of the table's key (week, then box): the box as stored and its value.
void LeeCasillasGuardadas(const db::Database& database, const CasillasDe& clave,
                          const std::function<void(const QString& casilla, const QVariant& valor)>& fila);

// The stored value of one box (of the earliest week when no week is named); an invalid QVariant
// when the return has no row for it.
QVariant ValorGuardado(const db::Database& database, const CasillasDe& clave, const QString& casilla);

} // namespace app
