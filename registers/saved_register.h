#pragma once

#include "app/taxpayers.h"
#include "platform/db/database.h"
#include "registers/register_rows.h"
#include "returnform/load/carga.h"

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

// The mode the main window set: delete with giOperacion 3, else modify; the sendings with
// gbHistorico.
struct Modo {
    bool eliminar = false;
    bool historico = false;
};
Modo modoActual();

// The captions of the mode.
struct Textos {
    QString caption;
    QString frame;
    QString label;
    QString primerBoton;
};
Textos textos(const Modo& modo);

// The rows: the saved returns of form "7724" (CAB with CONT), or the sendings with estado 1 (HCAB
// with CONT, document type 6 in both); only the user's taxpayers unless the user is of type "0".
app::Consulta consulta(const Modo& modo);

// The status bar on activation and on a row change: the row's number, name and form, gsPeriodo.
EstadoBarra estadoBarra(const Fila& fila);

// A row change: gsRuc and gsNombre (trimmed) from the row, gsPeriodo "2009".
void alCambiarFila(const Fila& fila);

// What the buttons take from the row first: gsRuc, gsPeriodo, gsNombre, gsCorrel, giSemana (0
// when blank).
void tomaFila(const Fila& fila);

// Modify: giOperacion 2 and the row's saved return to open.
returnform::ReturnToLoad aperturaModificar(const Fila& fila);

inline constexpr char16_t kEliminarTodos[] = u"Se eliminarán todos los registros de la declaración ";
inline constexpr char16_t kConfirmaEliminar[] = u"¿Confirma que va a eliminar la declaración?";
inline constexpr char16_t kTituloEliminar[] = u"Eliminar Formulario";

// Delete: the two questions through the shell (the second titled `caption`), then the return of
// the row (taken by tomaFila) from every table of its family in one transaction. True when it was
// deleted. A failed deletion leaves every table as it was and is told.
bool elimina(db::Database& database, const Fila& fila, const Modo& modo, const QString& caption);

} // namespace registers::modfor
