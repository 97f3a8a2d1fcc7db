#pragma once

#include "app/combo_items.h"
#include "app/user_filter.h"

#include <QString>

// The taxpayers a user may work with, and the declarant combo of a new return.
namespace app {

// The CONT rows a return of the form may be made for: taxpayer numbers of type 6 (of the RUC
// length when the RUC row asks for an exact length), income class 2 for form "7724", and only
// the taxpayers recorded under `usuario` unless TipoUsuario is "0"; ordered by type and number.
Consulta ConsultaContribuyentes(const db::Database& base, const QString& usuario, const QString& formulario);

// One item per taxpayer of the query for form "7724" (its code: the trimmed number): the number
// (8 characters and 5 blanks, or 11 and 2), the surnames and the given names (NombresContribuyente)
// trimmed and joined by one blank, 100 blanks and the three part lengths as two digits each.
std::vector<ComboItem> ItemsContribuyentes(const db::Database& base, const QString& usuario);

// A taxpayer's given names as the declarant's box shows them wherever they come from (the list of
// a new return, a return opened again): both names trimmed, one blank between them, none at
// either end; a null name counts as empty.
QString NombresContribuyente(const QString& nombre1, const QString& nombre2);

// The declarant item for a number and its three name parts.
QString ItemContribuyente(const QString& number, const QString& part1, const QString& part2,
                          const QString& part3);
// What a declarant item shows: the number and the name, without the padding and the part lengths.
QString TextoVisibleContribuyente(const QString& item);

} // namespace app
