/*
 * Installer steps that load the form's report codes and its send configuration, run by
 * CargaParametros after the PARAM rows and before the installation commits. cargaReportes replaces
 * the two report rows by code. cargaConfiguracionEnvio reads env7724.txt from the tmp folder under
 * the installation folder, reports each defective line, and replaces the form's envio_t rows with
 * the good ones, leaving them untouched when the file cannot be used. Each problem goes through
 * reportFailure, which makes the outcome CompletedWithErrors; a DbError that cannotWrite accepts
 * goes on to Main, which rolls back the whole installation.
 */
#include "installer/installer.h"
#include "installer/messages.h"
#include "installer/send_file.h"
#include "platform/profile/settings_file.h"
#include "platform/ui/shell.h"
#include "schema/report_codes.h"
#include "schema/return_key.h"

namespace installer {

namespace {

// Read once at start-up; it keys both report titles and every envio_t row written here.
const QString kFormulario = schema::formulario();

} // namespace

void Installer::cargaReportes() {
    // Delete then insert, so a repeated run leaves one row per code. The insert binds three values
    // by position, in the column order of reportes.
    const std::pair<QString, QString> reportes[] = {
        {schema::kCodRepDeclaracion, QStringLiteral("Reporte del formulario ") + kFormulario},
        {schema::kCodRepEnvio, QStringLiteral("Resumen de declaración generada - ") + kFormulario},
    };
    for (const auto& [codigo, titulo] : reportes) {
        EjecutaSQL(QStringLiteral("DELETE FROM reportes WHERE codrep = ?"), {codigo});
        EjecutaSQL(QStringLiteral("INSERT INTO reportes VALUES (?, ?, ?)"), {codigo, titulo, 1});
    }
}

// A matching row makes scalar's result valid. Nothing is caught here, so a failure reaches the
// handler around the loop in cargaConfiguracionEnvio.
bool Installer::ExisteEnvio(const QString& tabla) const {
    return base_
        ->scalar(QStringLiteral("SELECT 1 FROM envio_t WHERE formulario = ? AND tabla_o = ?"),
                 {kFormulario, tabla})
        .isValid();
}

void Installer::cargaConfiguracionEnvio() {
    // sysPath_ is joined without a separator, as the database name is in AbreBase.
    const QString path = sysPath_ + QStringLiteral("tmp/env7724.txt");
    const QString kept = QStringLiteral(" La configuración de envío del formulario 7724 queda como estaba.");
    // Checked before reading, so the database's own file is never parsed as configuration, and
    // envio_t is left as it is.
    if (base_->isOwnFile(path)) {
        reportFailure(db::ownFileRefusal(path, QStringLiteral("configuración de envío"),
                                         kept.trimmed() + QStringLiteral(" Ponga en su lugar el archivo que "
                                                                         "viene con el módulo y ejecute de "
                                                                         "nuevo la instalación.")),
                      text::kTitleMessage);
        return;
    }
    // Read before the form's rows go: without the file the configuration in place is kept.
    const profile::SettingsFile file = profile::readSettingsFile(path);
    // Any state but Read stops here, before envio_t changes. Missing gets its own text; other
    // states carry file.problem.
    if (file.state != profile::SettingsFile::State::Read) {
        const QString why = file.state == profile::SettingsFile::State::Missing
                                ? QStringLiteral("No se encuentra el archivo %1.").arg(path)
                                : file.problem;
        reportFailure(why + kept +
                          QStringLiteral(" Reponga el archivo que viene con el módulo y ejecute de "
                                         "nuevo la instalación."),
                      text::kTitleMessage);
        return;
    }
    const ArchivoEnvio archivo = leeArchivoEnvio(file.content);
    // Each defective line counts as a failure of its own, naming its line number, the path and the
    // reason.
    for (const LineaDefectuosa& d : archivo.defectuosas) {
        const QString texto = QStringLiteral("La línea %1 de %2 no se instaló: %3.");
        reportFailure(texto.arg(d.linea).arg(path, d.motivo), text::kTitleMessage);
    }
    // Only defective lines: deleting now would leave the form with nothing, so its rows stay.
    if (archivo.lineas.empty() && !archivo.defectuosas.empty()) {
        // Nothing to put in the place of the rows in use: they stay.
        reportFailure(QStringLiteral("Ninguna línea de %1 se pudo instalar.").arg(path) + kept,
                      text::kTitleMessage);
        return;
    }
    // No lines and no defects: the run goes on to the delete below, so the form ends with no rows,
    // and this still counts as a failure.
    if (archivo.lineas.empty()) {
        // An empty file or a blank first line does empty the configuration; it is told so.
        reportFailure(
            QStringLiteral("El archivo %1 está vacío o empieza con una línea en blanco: el formulario "
                           "7724 queda sin configuración de envío. Si no es lo que quería, reponga el "
                           "archivo que viene con el módulo y ejecute de nuevo la instalación.")
                .arg(path),
            text::kTitleMessage);
    }

    // Outside the try: EjecutaSQL reports its own failure and goes on, so the lines may then meet
    // rows that survived.
    EjecutaSQL(QStringLiteral("DELETE FROM envio_t WHERE formulario = ?"), {kFormulario});
    try {
        for (const LineaEnvio& l : archivo.lineas) {
            // Ordered as the UPDATE's SET list; the INSERT puts formulario and tabla_o ahead of
            // the same list.
            const QVariantList values = {l.tablaD,   l.tablaExt, l.indice,      l.obliga,
                                         l.cTipDocD, l.cDocIdD,  l.cFormulario, l.cPeriodo,
                                         l.cEstado,  l.cEnvio,   l.cSemana};
            // A row can be found even after the delete. When a tabla_o is repeated in the file,
            // the second line updates the row the first inserted, so two lines for one table leave
            // one row holding the second line's values.
            if (ExisteEnvio(l.tablaO)) {
                EjecutaSQL(
                    QStringLiteral("UPDATE envio_t SET tabla_d = ?, tabla_ext = ?, indice = ?, obliga = ?, "
                                   "c_tip_doc_d = ?, c_doc_id_d = ?, c_Formulario = ?, c_periodo = ?, "
                                   "c_estado = ?, c_envio = ?, c_semana = ? "
                                   "WHERE formulario = ? AND tabla_o = ?"),
                    values + QVariantList{kFormulario, l.tablaO});
            } else {
                EjecutaSQL(
                    QStringLiteral("INSERT INTO envio_t (formulario, tabla_o, tabla_d, tabla_ext, indice, "
                                   "obliga, c_tip_doc_d, c_doc_id_d, c_Formulario, c_periodo, c_estado, "
                                   "c_envio, c_semana) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    QVariantList{kFormulario, l.tablaO} + values);
            }
        }
    } catch (const db::DbError& e) {
        // Rethrown so Main rolls back the whole installation; any other error ends the loop after
        // a single report.
        if (cannotWrite(e))
            throw;
        // envio_t cannot be read at all: the remaining lines would fail the same way.
        reportFailure(db::statementFailureText(e), text::kTitleStatement);
    }
}

} // namespace installer
