#pragma once

#include "details/common/list_form.h"
#include "details/income/detail_context.h"
#include "details/income/payer_form.h"

#include <QString>
#include <optional>

// frmRet without widgets: the payers, donees or banks of one box as a details::ListForm over
// descripcionRet, and what its "&Nuevo" and "&Modificar" open.
namespace details::income {

// What the return form hands the list: the return's boxes, the box (sCasilla), the sent view.
using ListaContexto = details::ListContext;
using details::ListForm;

// The list of the box: captions, columns 0 to 9 (the header and entry forms read a row by these
// fields), the count and the total of the box, the deletion of a payer with its detail rows, and
// the box following the list after every button, written "###########0".
details::ListDescription descripcionRet(const ListaContexto& context);

// Column 1: the name parts that hold text, each once, separated by single blanks.
QString nombreCompleto(const QString& razon, const QString& paterno, const QString& materno,
                       const QString& nombres);

// The count line the payer form leaves on the list when it closes: the box's payers
// "###,###,##0" and "  Registros".
QString CanCab(db::Database& base, const QString& casilla);

// Box 522 shows the bank-certificate note above the totals.
bool muestraLeyendaItf(const QString& casilla);

// What "&Nuevo" and "&Modificar" of the list open: the payer form of boxes 107, 108, 111, 130
// and 131, the entry form of a donee or bank.
struct Apertura {
    std::optional<CabeceraContexto> cabecera;
    std::optional<DetalleContexto> otra;
};
Apertura apertura(const ListForm& list, const details::DetailContext& pedido);

} // namespace details::income
