#pragma once

#include "app/session.h"
#include "app/user_filter.h"
#include "printing/printed_return/printed_return.h"
#include "printing/render/reading_pass.h"

#include <QString>
#include <QVariantList>
#include <cstdint>
#include <optional>

// What the print dialog does without its window: the list of returns to choose from, the writing
// of a chosen return's report, and the check of a page range.
namespace printing {

// The list of saved returns (sent returns when historico) the family user `usuario` may print, and
// its values.
using ConsultaLista = app::Consulta;
ConsultaLista consultaDeclaraciones(const db::Database& base, const QString& usuario, bool historico);

// Field names of the list's columns, in the grid's order; a saved return's list leaves the sending's
// columns empty.
QStringList camposLista();

// The chosen row of the list.
struct FilaDeclaracion {
    QString ruc;
    QString nombre;
    QString correl;
    QString norden;
    QString control;
    std::int16_t semana = 0;
};

struct ReporteEscrito {
    QString archivo; // "00000011.PRN"
    QString ruta;    // in the report folder
    std::int16_t hojas = 0;
    QString uit; // the tax unit in force the report was written with
};

// "Debe seleccionar algún anexo" when an annex option has no group ticked; empty when the choice
// can be printed.
std::optional<QString> revisaEleccion(const EleccionImpresion& eleccion);

// Loads the boxes of the row's return and the tax unit in force from the session's database,
// registers a report there under the session's user and writes it into the session's report folder.
// A failure is told the user (title "Impresión") and gives nothing.
std::optional<ReporteEscrito> escribeReporte(const app::Session& session, const FilaDeclaracion& fila,
                                             bool historico, const EleccionImpresion& eleccion);

// Checks the page-range boxes of the range dialog against the report's page count; the message
// that refuses them, or the range.
struct RevisionRango {
    std::optional<QString> error;
    PageRange range;
};
RevisionRango revisaRango(const QString& desde, const QString& hasta, const QString& totalPaginas);

} // namespace printing
