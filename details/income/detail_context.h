#pragma once

#include "details/income/checks.h"
#include "details/income/store.h"
#include "schema/return_key.h"

#include <QString>
#include <functional>
#include <optional>

// What the payer form or the list hands a detail form: the database, the box, the mode, the payer,
// the chosen row's stored values and what to run after each saved row.
namespace details::income {

struct DetalleContexto {
    db::Database* database = nullptr; // the opener's
    QString casilla;
    Modo modo = Modo::Nuevo;
    std::optional<StoredRow> fila; // Modifica: the chosen row of the opener's grid
    // Period and voucher forms: the payer and how the header shows it.
    ClavePagador pagador;
    QString tipoTexto; // the payer's type item ("06  -  REG. UNICO ...")
    Pagador datos;
    int donees = 0;  // box 519: the entries of the list
    QString ruc;     // the declarant
    QString periodo; // the opener's
    Clock today;     // the opener's
    // The opener's refresh after a saved row.
    std::function<void()> alGrabar;
};

// The name a period form shows for the payer: the business name for types 6 and 80, else
// "paternal maternal,  given".
QString nombreMostrado(int tipo, const Pagador& datos);

} // namespace details::income
