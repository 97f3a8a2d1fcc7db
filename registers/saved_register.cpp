/*
 * Holds, apart from its window, the logic of the register of saved and sent returns. This covers
 * the mode taken from the register's operation, the texts for modifying or deleting, the query
 * that lists the returns, the status-bar values and the return to open for a row, and deleting a
 * row's return after two confirmations. Rows arrive as Fila accessors by column position, read
 * through the column constants Ruc, Nombre, Formulario, Semana and Correl.
 */
#include "registers/saved_register.h"

#include "app/return_lists.h"
#include "platform/text/vb_string.h"
#include "platform/ui/shell.h"
#include "schema/return_key.h"

namespace registers::modfor {

Modo modoDe(const app::ModoRegistro& registro) {
    // eliminar is true only for operation 3; any other operation gives the modify texts.
    return {registro.operacion == 3, registro.historico};
}

Textos textos(const Modo& modo) {
    Textos t{QStringLiteral("Modificar Formulario"),
             modo.historico ? QStringLiteral("Declaraciones Enviadas")
                            : QStringLiteral("Declaraciones Registradas"),
             QStringLiteral("Seleccione la Declaración  que desea modificar :"),
             QStringLiteral("&Modificar")};
    // Deleting replaces the caption, the label and the first button's text, but keeps the second
    // text, which follows historico.
    if (modo.eliminar) {
        t.caption = QStringLiteral("Eliminar Formularios");
        t.label = QStringLiteral("Seleccione la Declaración que desea eliminar :");
        t.primerBoton = QStringLiteral("&Eliminar");
    }
    return t;
}

app::Consulta consulta(const db::Database& base, const QString& usuario, const Modo& modo) {
    // The period column is the SQL expression that periodoListaSql builds over h.[PERIODO].
    const QString periodo = app::periodoListaSql(QStringLiteral("h.[PERIODO]"));
    // Sent returns come from HCAB, limited to estado 1 and ordered by document number. They carry
    // more columns than saved ones: the sending date, correlative, order number, control and
    // rectifica.
    if (modo.historico) {
        return app::consultaDeclaraciones(
            base, usuario,
            {.cabecera = QStringLiteral("HCAB"),
             .columnas =
                 QStringLiteral("h.[DOC_ID_D] AS [doc_id_d], t.[NOMBRE] AS [Nombre], h.[FEC_ENV] AS "
                                "[fec_env], %1 AS [periodo], h.[FORMULARIO] AS [formulario], h.[CORREL] "
                                "AS [Correl], h.[NORDEN] AS [nOrden], h.[CONTROL] AS [Control], "
                                "h.[estado] AS [Estado], h.[rectifica] AS [Rectifica], h.[SEMANA] AS "
                                "[semana]")
                     .arg(periodo),
             .condicion = QStringLiteral("h.[estado] = 1"),
             .orden = QStringLiteral("h.[DOC_ID_D]")});
    }
    // No condition on the document type: a number that CONT holds under two types is listed twice.
    return app::consultaDeclaraciones(
        base, usuario,
        {.cabecera = QStringLiteral("CAB"),
         .columnas = QStringLiteral("h.[DOC_ID_D] AS [doc_id_d], t.[NOMBRE] AS [Nombre], %1 AS [periodo], "
                                    "h.[FORMULARIO] AS [formulario], h.[estado] AS [Estado], h.[SEMANA] AS "
                                    "[semana]")
                         .arg(periodo),
         .soloRuc = false,
         .orden = QStringLiteral("h.[DOC_ID_D], h.[PERIODO] DESC, h.[FORMULARIO]")});
}

EstadoBarra estadoBarra(const Fila& fila, const QString& periodo) {
    // The values go to the status bar as stored, untrimmed, with the period passed in.
    return {fila(Ruc), fila(Nombre), fila(Formulario), periodo};
}

returnform::ReturnToLoad aperturaModificar(const Fila& fila) {
    // A blank week column opens the saved return with week 0.
    return returnform::ReturnToLoad::guardada(vb::Trim(fila(Ruc)), semanaDe(fila(Semana)));
}

app::DeclaracionABorrar declaracionDe(const Fila& fila, const Modo& modo, const QString& periodo) {
    app::DeclaracionABorrar d;
    d.ruc = fila(Ruc);
    d.periodo = periodo;
    d.formulario = fila(Formulario);
    d.semana = semanaDe(fila(Semana));
    d.historico = modo.historico;
    // Only the correlative is trimmed; the RUC and the form are passed as stored.
    d.correl = vb::Trim(fila(Correl));
    return d;
}

bool elimina(db::Database& database, const Fila& fila, const Modo& modo, const QString& periodo,
             const QString& caption) {
    // Two confirmations are needed, and any answer other than OK to the first, or Yes to the
    // second, returns false before anything is touched.
    if (ui::showMessage(QString::fromUtf16(kEliminarTodos), QString::fromUtf16(kTituloEliminar),
                        ui::Icon::Exclamation, ui::Buttons::OkCancel, 2) != ui::Answer::Ok)
        return false;
    if (ui::showMessage(QString::fromUtf16(kConfirmaEliminar), caption, ui::Icon::Question,
                        ui::Buttons::YesNo, 2) != ui::Answer::Yes)
        return false;
    // Only db::DbError is caught: its text is shown with a note that nothing was deleted, and
    // false is returned. True means BorraDeclaracion returned normally.
    try {
        app::BorraDeclaracion(database, declaracionDe(fila, modo, periodo));
    } catch (const db::DbError& e) {
        ui::showMessage(db::statementFailureText(e) +
                            QStringLiteral("\n\nNo se eliminó ningún registro de la declaración."),
                        caption, ui::Icon::Critical);
        return false;
    }
    return true;
}

} // namespace registers::modfor
