#include "printing/printed_return/print_request.h"

#include "app/param_lookups.h"
#include "app/taxpayers.h"
#include "platform/db/collation.h"
#include "platform/db/database.h"
#include "platform/text/vb_clock.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "platform/ui/shell.h"
#include "printing/printed_return/cargar_casillas.h"
#include "printing/printed_return/imprime_reporte.h"
#include "printing/printed_return/report_run.h"
#include "printing/spool.h"

#include <algorithm>
#include <exception>

namespace printing {
namespace {

void avisa(const std::exception& e) {
    ui::showMessage(mensajeTecnico(e), QStringLiteral("Impresión"), ui::Icon::Critical);
}

} // namespace

ConsultaLista consultaDeclaraciones(const db::Database& base, const QString& usuario, bool historico) {
    ConsultaLista lista;
    const QString periodof = QStringLiteral("substr(A.PERIODO, 5, 2) || substr(A.PERIODO, 1, 4) AS PERIODOf");
    // The taxpayers are the family's rows: their numbers compare trimmed, through CONT's index.
    const QString join = QStringLiteral(" WHERE ") +
                         db::trimmedKeyJoin(QStringLiteral("B.DOC_ID_D"), QStringLiteral("A.DOC_ID_D")) +
                         QStringLiteral(" AND A.TIP_DOC_D = 6 AND B.TIP_DOC_D = 6 AND A.FORMULARIO = '7724'");
    QString filter;
    if (app::TipoUsuario(base, usuario) != QStringLiteral("0")) {
        filter = QStringLiteral(" AND ") + db::trimmedKeyEquals(QStringLiteral("B.USUARIO"));
        lista.params << usuario;
    }
    if (!historico) {
        lista.sql =
            QStringLiteral("SELECT A.DOC_ID_D, B.NOMBRE, A.PERIODO, ") + periodof +
            QStringLiteral(", A.FORMULARIO, A.estado, A.rectifica, A.semana FROM CAB AS A, CONT AS B") +
            join + filter + QStringLiteral(" ORDER BY A.DOC_ID_D ASC, A.periodo DESC");
    } else {
        lista.sql =
            QStringLiteral("SELECT A.DOC_ID_D, B.NOMBRE, A.PERIODO, ") + periodof +
            QStringLiteral(", A.FORMULARIO, A.estado, A.fec_env, A.correl, A.norden, A.control, A.rectifica, "
                           "A.semana FROM HCAB AS A, CONT AS B") +
            join + filter + QStringLiteral(" AND A.estado = 1 ORDER BY A.DOC_ID_D ASC");
    }
    return lista;
}

QStringList camposLista(bool) {
    return {"DOC_ID_D", "NOMBRE",  "PERIODO", "PERIODOf", "FORMULARIO", "norden",
            "fec_env",  "control", "correl",  "estado",   "rectifica",  "semana"};
}

std::optional<QString> revisaEleccion(const EleccionImpresion& eleccion) {
    if (eleccion.incluyeAnexos() && eleccion.anexos.empty())
        return QStringLiteral("Debe seleccionar algún anexo");
    return std::nullopt;
}

std::optional<ReporteEscrito> escribeReporte(const app::Session& session, const FilaDeclaracion& fila,
                                             bool historico, const EleccionImpresion& eleccion) {
    db::Database& base = session.database;
    PrintedReturn declaracion;
    declaracion.database = &base;
    declaracion.gsRuc = fila.ruc;
    declaracion.gsNombre = fila.nombre;
    declaracion.gsCorrel = fila.correl;
    declaracion.gsNOrden = fila.norden;
    declaracion.gsControl = fila.control;
    declaracion.gbHistorico = historico;
    try {
        CargarCasillas(declaracion, fila.semana);
        declaracion.gsUIT = app::ObtieneUIT(base, declaracion.gsPeriodo);
    } catch (const std::exception& e) {
        avisa(e);
        return std::nullopt;
    }
    // The report is written to its file as it is made, inside its registration: a run that fails
    // leaves no row and no file.
    std::int16_t hojas = 0;
    QString archivo;
    try {
        archivo = NuevoSpool(
            base, {kCodRepDeclaracion, 6, vb::Trim(fila.ruc), session.sysUser, vb::Now()}, session.rutaRpt,
            [&](QIODevice& file) { hojas = GeneraDeclaracion(declaracion, eleccion, file); });
    } catch (const std::exception& e) {
        avisa(e);
        return std::nullopt;
    }
    const QString ruta = session.rutaRpt + QStringLiteral("/") + archivo;
    return ReporteEscrito{archivo, ruta, hojas, declaracion.gsUIT};
}

RevisionRango revisaRango(const QString& desde, const QString& hasta, const QString& totalPaginas) {
    const auto numero = [](const QString& text) {
        return static_cast<int>(std::clamp<std::int64_t>(vb::Val(text).toInt64(), -100000, 100000));
    };
    RevisionRango revision;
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
