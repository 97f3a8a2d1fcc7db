#pragma once

#include "platform/db/database.h"
#include "schema/return_key.h"

#include <QString>
#include <cstdint>

// Deleting a saved or a sent return from every table of its family.
namespace app {

// The return to delete: a saved one (historico false) or one sending of it (its correlative).
struct DeclaracionABorrar {
    QString ruc;
    QString periodo;
    QString formulario = schema::formulario();
    std::int16_t semana = 0;
    bool historico = false;
    QString correl;
};

// Deletes the return from each table of its family in order (19 tables for a saved return, the
// import marker included; 18 history tables for a sending), all or nothing: a failure rolls every
// table back and reaches the caller.
void BorraDeclaracion(db::Database& database, const DeclaracionABorrar& declaracion);

} // namespace app
