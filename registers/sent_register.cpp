#include "registers/sent_register.h"

#include "platform/db/collation.h"
#include "platform/db/db_error.h"
#include "platform/text/vb_string.h"
#include "schema/return_key.h"

namespace registers::abrirenv {

app::Consulta consulta(const db::Database& base, const QString& usuario) {
    app::Consulta c;
    c.sql =
        QStringLiteral("SELECT h.[DOC_ID_D] AS [doc_id_d], t.[NOMBRE] AS [Nombre], h.[PERIODO] AS "
                       "[Periodo], h.[FORMULARIO] AS [Formulario], h.[NORDEN] AS [norden], h.[FEC_ENV] AS "
                       "[fec_env], h.[CONTROL] AS [Control], h.[CORREL] AS [Correl], h.[RECTIFICA] AS "
                       "[rectifica], h.[SEMANA] AS [Semana], %1 AS [Periodof] "
                       "FROM [HCAB] h INNER JOIN [CONT] t ON %2 "
                       "WHERE h.[TIP_DOC_D] = 6 AND t.[TIP_DOC_D] = 6 AND h.[FORMULARIO] = ?")
            .arg(periodoMostrado(QStringLiteral("h.[PERIODO]")),
                 db::trimmedKeyJoin(QStringLiteral("t.[DOC_ID_D]"), QStringLiteral("h.[DOC_ID_D]")));
    c.params << schema::formulario();
    soloDelUsuario(base, usuario, c, QStringLiteral("t.[USUARIO]"));
    c.sql += QStringLiteral(" ORDER BY h.[DOC_ID_D], h.[PERIODO]");
    return c;
}

EstadoBarra estadoBarra(const Fila& fila, const QString& periodo) {
    return {fila(Ruc), fila(Nombre), schema::formulario(), periodo};
}

returnform::ReturnToLoad apertura(const Fila& fila, bool recupera) {
    return returnform::ReturnToLoad::enviada(vb::Trim(fila(Ruc)), fila(Correl), fila(NOrden), fila(Control),
                                             recupera, semanaDe(fila(Semana)));
}

QString textoError(const std::exception& error) {
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&error))
        return dbError->fullDescription() + QLatin1Char('\n') + db::numberText(dbError->number());
    return QString::fromLocal8Bit(error.what());
}

} // namespace registers::abrirenv
