#include "app/code_lookups.h"

#include "app/param_lookups.h"
#include "platform/db/collation.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "schema/param_codes.h"

namespace app {

std::vector<FilaConsulta> ConsultaCodigos(const db::Database& base, const QString& numero) {
    const db::Recordset rs = base.query(
        QStringLiteral("SELECT substr([Argumento], 1, 2) AS Codigo, substr([Funcion], 1, 36) AS descrip "
                       "FROM [PARAM] WHERE %1 AND trim([Argumento]) <> '00' ORDER BY rowid")
            .arg(condicionListaParam()),
        {numero});
    std::vector<FilaConsulta> rows;
    for (int i = 0; i < rs.rowCount(); ++i)
        rows.push_back({{{rs.text(i, 0), rs.value(i, 0)}, {rs.text(i, 1), rs.value(i, 1)}}});
    return rows;
}

std::vector<FilaConsulta> ConsultaUIT(const db::Database& base) {
    const db::Recordset rs = base.query(
        QStringLiteral(
            "SELECT substr([Argumento], 7, 2) || substr([Argumento], 5, 2) || substr([Argumento], 1, 4) "
            "AS Codigo, [Funcion] FROM [PARAM] WHERE %1 ORDER BY %2 DESC")
            .arg(condicionListaParam(), db::trimmedKey(QStringLiteral("[Argumento]"))),
        {schema::param::kUIT});
    std::vector<FilaConsulta> rows;
    for (int i = 0; i < rs.rowCount(); ++i) {
        const QString date = rs.text(i, 0);
        const vb::Decimal value = vb::Val(vb::Trim(rs.text(i, 1)));
        rows.push_back(
            {{{vb::Format(date, "0#/0#/####"), date}, {vb::Format(value, "###,###"), vb::CStr(value)}}});
    }
    return rows;
}

} // namespace app
