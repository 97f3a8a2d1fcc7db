/*
 * Builds the pieces of the sent-returns register as data: the query over HCAB, what the status bar
 * shows for a row, the sending to open from a row, and the text of an error box. Rows are read by
 * position, so the grid columns frmAbrirEnv sets must keep the positions of abrirenv::Columna.
 */
#include "registers/sent_register.h"

#include "app/return_lists.h"
#include "platform/db/db_error.h"
#include "platform/text/vb_string.h"
#include "schema/return_key.h"

namespace registers::abrirenv {

// Periodof is the period as lists show it, built in SQL by app::periodoListaSql from h.[PERIODO];
// the grid shows Periodof under "Ejercicio", not the raw Periodo.
app::Consulta consulta(const db::Database& base, const QString& usuario) {
    return app::consultaDeclaraciones(
        base, usuario,
        {.cabecera = QStringLiteral("HCAB"),
         .columnas =
             QStringLiteral("h.[DOC_ID_D] AS [doc_id_d], t.[NOMBRE] AS [Nombre], h.[PERIODO] AS "
                            "[Periodo], h.[FORMULARIO] AS [Formulario], h.[NORDEN] AS [norden], "
                            "h.[FEC_ENV] AS [fec_env], h.[CONTROL] AS [Control], h.[CORREL] AS [Correl], "
                            "h.[RECTIFICA] AS [rectifica], h.[SEMANA] AS [Semana], %1 AS [Periodof]")
                 .arg(app::periodoListaSql(QStringLiteral("h.[PERIODO]"))),
         .orden = QStringLiteral("h.[DOC_ID_D], h.[PERIODO]")});
}

EstadoBarra estadoBarra(const Fila& fila, const QString& periodo) {
    return {fila(Ruc), fila(Nombre), schema::formulario(), periodo};
}

// Only the number is trimmed; correlative, order and control numbers go as the grid shows them,
// and the week goes through semanaDe.
returnform::ReturnToLoad apertura(const Fila& fila, bool recupera) {
    return returnform::ReturnToLoad::enviada(vb::Trim(fila(Ruc)), fila(Correl), fila(NOrden), fila(Control),
                                             recupera, semanaDe(fila(Semana)));
}

// A db::DbError gives its full description and, on the next line, its number as db::numberText
// writes it; any other exception gives its what() text read in the local 8-bit encoding.
QString textoError(const std::exception& error) {
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&error))
        return dbError->fullDescription() + QLatin1Char('\n') + db::numberText(dbError->number());
    return QString::fromLocal8Bit(error.what());
}

} // namespace registers::abrirenv
