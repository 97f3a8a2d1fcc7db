#pragma once

#include "app/borrado.h"
#include "app/register_mode.h"
#include "app/user_filter.h"
#include "platform/db/database.h"
#include "registers/register_rows.h"
#include "returnform/return_to_load.h"

#include <QString>

// frmModFor without its window: the register in which the user picks a saved return to modify or
// to delete, or a sending (estado 1) to delete.
namespace registers::modfor {

// The grid's columns by position.
enum Columna : int {
    Ruc = 0,
    Nombre = 1,
    Ejercicio = 2,
    Formulario = 3,
    Estado = 4,
    NOrden = 5,
    FecEnv = 6,
    Control = 7,
    Correl = 8,
    Rectifica = 9,
    Orden = 10,
    Semana = 11,
};

// What the register does: delete (operation 3) or modify, on the saved returns or on the sendings
// (history).
struct Modo {
    bool eliminar = false;
    bool historico = false;
};
Modo modoDe(const app::ModoRegistro& registro);

// The captions of the mode.
struct Textos {
    QString caption;
    QString frame;
    QString label;
    QString primerBoton;
};
Textos textos(const Modo& modo);

// The rows: the saved returns of form "7724" (CAB with CONT), or the sendings with estado 1 (HCAB
// with CONT, document type 6 in both); only the taxpayers of the family user `usuario` unless the
// user is of type "0".
app::Consulta consulta(const db::Database& base, const QString& usuario, const Modo& modo);

// The status bar on activation and on a row change: the row's number, name and form, and the
// session's period.
EstadoBarra estadoBarra(const Fila& fila, const QString& periodo);

// Modify: the row's saved return to open, under the row's week.
returnform::ReturnToLoad aperturaModificar(const Fila& fila);

// The return of the row that a deletion takes away: number, form and correlative as the row holds
// them (the correlative trimmed), the week (0 when blank), the session's period; a sending in history
// mode.
app::DeclaracionABorrar declaracionDe(const Fila& fila, const Modo& modo, const QString& periodo);

inline constexpr char16_t kEliminarTodos[] = u"Se eliminarán todos los registros de la declaración ";
inline constexpr char16_t kConfirmaEliminar[] = u"¿Confirma que va a eliminar la declaración?";
inline constexpr char16_t kTituloEliminar[] = u"Eliminar Formulario";

// Delete: the two questions through the shell (the second titled `caption`), then the return of
// the row (declaracionDe) from every table of its family in one transaction. True when it was
// deleted. A failed deletion leaves every table as it was and is told.
bool elimina(db::Database& database, const Fila& fila, const Modo& modo, const QString& periodo,
             const QString& caption);

} // namespace registers::modfor
