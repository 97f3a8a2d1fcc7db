/*
 * Backs the print dialog without its window: it builds the query for the list of returns a user
 * may print, checks the annex choice and the page range the user enters, and writes the report of
 * the chosen return. escribeReporte fills a PrintedReturn from the chosen row and the session,
 * loads its boxes and tax unit, then hands it to ImprimeReporte, which writes the report file into
 * the session's report folder. A failure while loading is shown to the user and ends the call with
 * no result. revisaRango stands apart and reads only the texts of the range dialog.
 */
#include "printing/printed_return/print_request.h"

#include "app/param_lookups.h"
#include "app/return_lists.h"
#include "platform/db/collation.h"
#include "platform/db/database.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "platform/ui/shell.h"
#include "printing/printed_return/cargar_casillas.h"
#include "printing/printed_return/imprime_reporte.h"
#include "printing/printed_return/report_run.h"
#include "printing/render/report_pass.h"
#include "printing/spool.h"

#include <algorithm>
#include <exception>

namespace printing {
namespace {

// Shows a failure in the critical message box: an ErrorTecnico with its number, any other
// exception after the technical-error prefix.
void avisa(const std::exception& e) {
    ui::showMessage(mensajeTecnico(e), kTituloImpresion, ui::Icon::Critical);
}

} // namespace

ConsultaLista consultaDeclaraciones(const db::Database& base, const QString& usuario, bool historico) {
    // Both lists carry a formatted copy of the period as PERIODOf next to the raw PERIODO.
    const QString periodof =
        app::periodoListaSql(QStringLiteral("h.PERIODO")) + QStringLiteral(" AS PERIODOf");
    // The history query reads HCAB, keeps only rows with estado 1 and adds the sending columns;
    // the saved-return query reads CAB with no condition and also orders by period, newest first.
    const app::Consulta c =
        historico
            ? app::consultaDeclaraciones(
                  base, usuario,
                  {.cabecera = QStringLiteral("HCAB"),
                   .columnas =
                       QStringLiteral("h.DOC_ID_D, t.NOMBRE, h.PERIODO, ") + periodof +
                       QStringLiteral(", h.FORMULARIO, h.estado, h.fec_env, h.correl, h.norden, h.control, "
                                      "h.rectifica, h.semana"),
                   .condicion = QStringLiteral("h.estado = 1"),
                   .orden = QStringLiteral("h.DOC_ID_D ASC")})
            : app::consultaDeclaraciones(
                  base, usuario,
                  {.cabecera = QStringLiteral("CAB"),
                   .columnas = QStringLiteral("h.DOC_ID_D, t.NOMBRE, h.PERIODO, ") + periodof +
                               QStringLiteral(", h.FORMULARIO, h.estado, h.rectifica, h.semana"),
                   .orden = QStringLiteral("h.DOC_ID_D ASC, h.periodo DESC")});
    return c;
}

QStringList camposLista() {
    // One list serves both queries, so norden, fec_env, control and correl name columns that only
    // the history query selects.
    return {"DOC_ID_D", "NOMBRE",  "PERIODO", "PERIODOf", "FORMULARIO", "norden",
            "fec_env",  "control", "correl",  "estado",   "rectifica",  "semana"};
}

std::optional<QString> revisaEleccion(const EleccionImpresion& eleccion) {
    // The annex set matters only when the option includes annexes; Declaración alone passes
    // whatever the set holds.
    if (eleccion.incluyeAnexos() && eleccion.anexos.empty())
        return QStringLiteral("Debe seleccionar algún anexo");
    return std::nullopt;
}

std::optional<ReporteEscrito> escribeReporte(const app::Session& session, const FilaDeclaracion& fila,
                                             bool historico, const EleccionImpresion& eleccion) {
    db::Database& base = session.database;
    PrintedReturn declaracion;
    declaracion.database = &base;
    declaracion.ruc = fila.ruc;
    // The period comes from the session, not from the chosen row.
    declaracion.periodo = session.periodo;
    declaracion.nombre = fila.nombre;
    declaracion.correl = fila.correl;
    declaracion.nOrden = fila.norden;
    declaracion.control = fila.control;
    declaracion.historico = historico;
    // One handler covers both loads, so a throw from either shows the message and ImprimeReporte
    // is never reached with a half-loaded return.
    try {
        CargarCasillas(declaracion, fila.semana);
        declaracion.uit = app::ObtieneUIT(base, declaracion.periodo);
    } catch (const std::exception& e) {
        avisa(e);
        return std::nullopt;
    }
    const ResultadoReporte escrito = ImprimeReporte(
        declaracion, eleccion, {kCodRepDeclaracion, 6, vb::Trim(fila.ruc), session.sysUser, session.reloj()},
        session.rutaRpt);
    // An incomplete write gives nothing, with no message shown here.
    if (!escrito.completo)
        return std::nullopt;
    // The folder and the file name are joined with "/": a folder C:/rpt and 00000011.PRN give
    // C:/rpt/00000011.PRN.
    const QString ruta = session.rutaRpt + QStringLiteral("/") + escrito.archivo;
    return ReporteEscrito{escrito.archivo, ruta, escrito.hojas, declaracion.uit};
}

RevisionRango revisaRango(const QString& desde, const QString& hasta, const QString& totalPaginas) {
    const auto numero = [](const QString& text) {
        // Clamped so that the int cast stays in range: a text of 10000000000 becomes 100000.
        return static_cast<int>(std::clamp<std::int64_t>(vb::Val(text).toInt64(), -100000, 100000));
    };
    RevisionRango revision;
    // The checks run in this order and stop at the first that fails. With desde 6 and a total of
    // 5, the third check refuses it; with desde 3 and hasta 2, the last one does.
    if (vb::Trim(desde).isEmpty())
        revision.error = QStringLiteral("Ingrese página de inicio");
    else if (numero(desde) <= 0)
        revision.error = QStringLiteral("Página inicial debe ser a partir de 1");
    else if (numero(desde) > numero(totalPaginas))
        revision.error = QStringLiteral("Página inicial no debe ser mayor a total de páginas del reporte");
    else if (vb::Trim(hasta).isEmpty())
        revision.error = QStringLiteral("Ingrese página de Fin");
    else if (numero(hasta) < numero(desde))
        revision.error = QStringLiteral("Página final no debe ser menor a la página inicial");
    else
        revision.range = {numero(desde), numero(hasta)};
    return revision;
}

} // namespace printing
