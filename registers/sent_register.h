#pragma once

#include "app/user_filter.h"
#include "platform/db/database.h"
#include "registers/register_rows.h"
#include "returnform/return_to_load.h"

#include <QString>
#include <exception>

// frmAbrirEnv without its window: the register of every sending of form "7724", from which the
// user opens a sending to record its order number, or recovers it.
namespace registers::abrirenv {

// The grid's columns by position.
enum Columna : int {
    Ruc = 0,
    Nombre = 1,
    Ejercicio = 2,
    Formulario = 3,
    NOrden = 4,
    FecEnv = 5,
    Control = 6,
    Correl = 7,
    Rectifica = 8,
    Semana = 9,
};

inline constexpr char16_t kCaption[] = u"Registrar número de orden";

// Every sending (HCAB with CONT, document type 6 in both), whatever its estado; only the taxpayers
// of the family user `usuario` unless the user is of type "0"; by number, then period.
app::Consulta consulta(const db::Database& base, const QString& usuario);

// The status bar on a row change: the row's number and name, form "7724", the session's period.
EstadoBarra estadoBarra(const Fila& fila, const QString& periodo);

// "&Registrar" and "&Visualizar": the row's sending to open, number trimmed, correlative, order and
// control numbers as stored, its week (`recupera`: to recover it).
returnform::ReturnToLoad apertura(const Fila& fila, bool recupera);

// The text of the "Error" box: the message, a line feed and the error number after a blank.
QString textoError(const std::exception& error);

} // namespace registers::abrirenv
