/*
 * Reads PARAM rows through FilasParam and turns them into two-cell lookup rows. Each cell pairs a
 * shown text with the value behind it.
 */
#include "app/code_lookups.h"

#include "app/param_lookups.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "schema/param_codes.h"

namespace app {

std::vector<FilaConsulta> ConsultaCodigos(const db::Database& base, const QString& numero) {
    std::vector<FilaConsulta> rows;
    for (const FilaParam& fila : FilasParam(base, numero, {.tramo = TramoParam{1, 36}})) {
        if (vb::Trim(fila.argumento) == QLatin1String("00"))
            continue;
        // Only the first two characters of Argumento form the code, which serves as both the shown
        // text and the value.
        const QString codigo = vb::Mid(fila.argumento, 1, 2);
        rows.push_back({{{codigo, codigo}, {fila.funcion, fila.funcion}}});
    }
    return rows;
}

std::vector<FilaConsulta> ConsultaUIT(const db::Database& base) {
    std::vector<FilaConsulta> rows;
    for (const FilaParam& fila :
         FilasParam(base, schema::param::kUIT, {.orden = OrdenParam::ClaveDescendente})) {
        // Characters 7-8, 5-6 and 1-4 of the yyyymmdd key are put in that order to give ddmmyyyy.
        const QString date =
            vb::Mid(fila.argumento, 7, 2) + vb::Mid(fila.argumento, 5, 2) + vb::Mid(fila.argumento, 1, 4);
        // The value cell keeps the plain number through CStr. Only the shown text is grouped by
        // thousands.
        const vb::Decimal value = vb::Val(vb::Trim(fila.funcion));
        rows.push_back(
            {{{vb::Format(date, "0#/0#/####"), date}, {vb::Format(value, "###,###"), vb::CStr(value)}}});
    }
    return rows;
}

} // namespace app
