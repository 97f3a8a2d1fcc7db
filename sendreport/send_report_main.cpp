/*
 * Runs the send report from the settings to the exit status. Main opens the database and hands it
 * to GeneraReporteEnvio, which rebuilds the command line, checks the argument and its copies' key,
 * clears leftovers, reads the return and writes both reports. Every error thrown below Main
 * becomes one technical-error message. Because the argument is checked before anything is read or
 * written, a bad argument ends the run with nothing touched. The taxpayer's name is read twice,
 * once before each form, and each missing read shows its own no-data message.
 */
#include "sendreport/send_report_main.h"

#include "app/messages.h"
#include "companion/argument.h"
#include "platform/db/database.h"
#include "platform/text/vb_string.h"
#include "platform/ui/shell.h"
#include "printing/report_writer.h"
#include "sendreport/messages.h"
#include "sendreport/report_files.h"
#include "sendreport/return_data.h"
#include "sendreport/settings.h"
#include "sendreport/technical_error.h"

namespace sendreport {
namespace {

struct Outcome {
    // Stays false on both no-data paths, which Main turns into ExitStatus::NoData.
    bool written = false;
    QString archivoPrn;
    QString clave;
};

void showNoData(const QString& message) {
    ui::showMessage(message, text::kNoDataTitle, ui::Icon::Critical);
}

void showTechnicalError(int number, const QString& description) {
    ui::showMessage(app::TextoErrorTecnico(number, description), text::kMessageTitle, ui::Icon::Critical);
}

void showTechnicalError(const TechnicalError& error) {
    showTechnicalError(error.number(), error.description());
}

// The argument as one text, as companion::commandLineText puts it back.
QString commandLineOf(const QStringList& argumentsAfterProgram) {
    const std::optional<QString> commandLine = companion::commandLineText(argumentsAfterProgram);
    // No value means the argument arrived split; the message quotes the parts and their count,
    // e.g. "A B" gives 2 parts.
    if (!commandLine) {
        throw TechnicalError(
            errnum::InvalidCall,
            QStringLiteral("el argumento \"%1\" llegó partido en %2 partes; páselo entre "
                           "comillas, como un solo texto")
                .arg(argumentsAfterProgram.join(u' '), QString::number(argumentsAfterProgram.size())));
    }
    return *commandLine;
}

// The name of the copies: characters 18 to 36 of the argument, form, period, week and NC number.
QString claveDeCopias(const QString& commandLine, const companion::Argument& argument) {
    constexpr companion::KeyPositions kCopiesKeyPositions{18, 36};
    const QString clave = argument.form + argument.period + argument.week + argument.ncNumber;
    QString problem = companion::argumentProblem(argument);
    // The key is checked only when the argument itself is valid, so the message names the first
    // problem found.
    if (problem.isEmpty())
        problem = companion::keyProblem(clave, commandLine, kCopiesKeyPositions);
    if (!problem.isEmpty())
        throw TechnicalError(errnum::InvalidCall,
                             QStringLiteral("el argumento no es válido: %1").arg(problem));
    return clave;
}

// GeneraReporteEnvio: the argument, the return's rows and both reports. Not written when the
// return or its taxpayer is missing; the no-data message has then been shown.
Outcome GeneraReporteEnvio(db::Database& database, const Settings& settings,
                           const QStringList& argumentsAfterProgram, const QDateTime& now) {
    const QString commandLine = commandLineOf(argumentsAfterProgram);
    const companion::Argument argument = companion::cutArgument(commandLine);
    Outcome outcome;
    outcome.clave = claveDeCopias(commandLine, argument);
    // Runs only after the argument has passed, before this run reads or writes anything.
    limpiaSobrantes(database, settings);

    DatosEnvio datos;
    // numDoc keeps the untrimmed taxpayer number for printing, while clave.ruc is trimmed for the
    // queries.
    datos.numDoc = argument.taxpayerNumber;
    datos.formulario = argument.form;
    datos.periodo = argument.year;
    datos.numeroNC = argument.ncNumber;
    const ClaveDeclaracion clave = claveDe(argument);
    const bool hasHeader = LeeCabecera(database, clave, datos);
    // The boxes are read even when the header is missing, so a bad box row ends the run as a
    // technical error before the no-data check.
    LeeCasillas(database, clave, datos);

    // A summary without the header row would state a payment that was never recorded.
    std::optional<QString> nombre = LeeNombre(database, clave.ruc);
    if (!nombre || !hasHeader) {
        showNoData(text::kNoDataFirst);
        return outcome;
    }
    datos.nombre = *nombre;
    // Built only in memory; it reaches the disk as the ".txt" copy inside GeneraReportePRN, so the
    // no-data return below leaves no file.
    const QByteArray texto = GeneraReporteTexto(settings, datos, now);

    // The name is read again before the print form, and a missing name at this point shows the
    // second no-data text.
    nombre = LeeNombre(database, clave.ruc);
    if (!nombre) {
        showNoData(text::kNoDataSecond);
        return outcome;
    }
    datos.nombre = *nombre;
    outcome.archivoPrn = GeneraReportePRN(database, settings, datos, now, {outcome.clave, texto});
    outcome.written = true;
    return outcome;
}

} // namespace

ExitStatus Main(const QStringList& argumentsAfterProgram, const QDateTime& now) {
    const Settings settings = LeeConfiguracion();
    const std::unique_ptr<db::Database> database = AbreBase(settings);
    // AbreBase has already shown its message when it answers null.
    if (!database)
        return ExitStatus::Failed;
    try {
        const Outcome outcome = GeneraReporteEnvio(*database, settings, argumentsAfterProgram, now);
        // NoData needs no message here, because GeneraReporteEnvio has already shown one.
        return outcome.written ? ExitStatus::Written : ExitStatus::NoData;
    } catch (const TechnicalError& e) {
        showTechnicalError(e);
    } catch (const db::DbError& e) {
        // A database error keeps its own number and its full description.
        showTechnicalError(e.number(), e.fullDescription());
    } catch (const printing::WriteError& e) {
        showTechnicalError(TechnicalError(errnum::PathFileAccess, QString::fromStdString(e.what())));
    } catch (const std::overflow_error& e) {
        showTechnicalError(TechnicalError(errnum::Overflow, QString::fromStdString(e.what())));
    } catch (const std::exception& e) {
        showTechnicalError(TechnicalError(errnum::Internal, QString::fromStdString(e.what())));
    }
    // Every catch falls through to here after showing its message.
    return ExitStatus::Failed;
}

} // namespace sendreport
