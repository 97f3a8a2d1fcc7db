#pragma once

#include "platform/db/database.h"

#include <QString>
#include <optional>

// The program's version as its reference data states it: the PARAM row '856' whose Argumento is
// the form number holds the version in characters 1 to 3 of Funcion, its date ("dd/mm/yyyy") in
// characters 5 to 14 and, in characters 20 to 22, the box the save writes that date into.
namespace app {

// Funcion of the version row of the form (a Null value as ""); nothing when there is no row.
std::optional<QString> FuncionVersion(const db::Database& database, const QString& formulario);

// The version page of the maker's web site for a version and its date ("dd/mm/yyyy").
QString DireccionVersion(const QString& baseAddress, const QString& version, const QString& fechaVersion);

} // namespace app
