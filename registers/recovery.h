#pragma once

#include "app/recupera.h"
#include "platform/db/database.h"
#include "registers/register_rows.h"

#include <QString>

// FrmRecuperar without its window: the sending chosen in the register of sent returns, brought
// back into the definitive tables of its return.
namespace registers::recuperar {

inline constexpr char16_t kCaption[] = u"Recuperar Declaración";

// "Datos Origen": what the form shows of the chosen sending, and its correlative.
struct DatosOrigen {
    QString ruc;
    QString razon;
    QString nOrden;
    QString fechaEnvio; // "dd/mm/yyyy"
    QString correl;
};

// Columns 0, 1, 4, 5 and 7 of the register's row, trimmed.
DatosOrigen datosOrigen(const Fila& filaAbrirEnv);

// "&Recuperar": the sending of form "7724" for the session's period, in one transaction; the
// overwrite question (titled "Recuperar") when the return already has a header, and the outcome's
// message titled with the form's caption, through the shell.
app::ResultadoRecuperar recupera(db::Database& database, const QString& periodo, const DatosOrigen& origen);

} // namespace registers::recuperar
