#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QVariant>
#include <array>
#include <vector>

// The rows of the lookups of the "&Consultas" menu, read from the family's code table PARAM.
namespace app {

// One cell: the text it shows and the value it was read with.
struct CeldaConsulta {
    QString mostrado;
    QVariant valor;
};
using FilaConsulta = std::array<CeldaConsulta, 2>;

// Professions ("979") and banks ("004"): the two-character code and 36 characters of the name,
// without the row whose trimmed code is "00", in the engine's order.
std::vector<FilaConsulta> ConsultaCodigos(const db::Database& base, const QString& numero);

// Tax units ("404"): the date from which each holds (ddmmyyyy from its yyyymmdd key, shown
// "dd/mm/yyyy") and its amount (shown "###,###"), newest first.
std::vector<FilaConsulta> ConsultaUIT(const db::Database& base);

} // namespace app
