#include "verifier/verifier_main.h"

#include "companion/argument.h"
#include "platform/files/whole_file.h"
#include "platform/session/single_instance.h"
#include "platform/ui/shell.h"
#include "verifier/conecta_base.h"
#include "verifier/messages.h"
#include "verifier/send_file.h"
#include "verifier/settings.h"
#include "verifier/verifica_casillas.h"

#include <QFile>
#include <optional>

namespace verifier {
namespace {

void showError(const QString& message, const QString& title) {
    ui::showMessage(message, title, ui::Icon::Critical);
}

// False, after saying why, when another copy runs or when that cannot be known.
bool onlyInstance(session::SingleInstance& instance) {
    switch (instance.acquire(kProgramName)) {
    case session::SingleInstance::Outcome::Acquired:
        return true;
    case session::SingleInstance::Outcome::HeldByAnother:
        ui::showMessage(text::kAlreadyRunning, text::kProgramTitle, ui::Icon::Information);
        return false;
    case session::SingleInstance::Outcome::NotWritable:
        break;
    }
    showError(session::lockFileProblem(instance.lockFilePath(kProgramName)), text::kProgramTitle);
    return false;
}

// Replaces the send file by the error mark. A send file that cannot take the mark (a full disk)
// would go out as if checked: it is removed instead, and the user told.
void markSendFile(const QString& sendPath) {
    const QString failure = MarcaEnvioErrado(sendPath);
    if (failure.isEmpty())
        return;
    if (!ExisteArchivo(sendPath)) {
        showError(
            QStringLiteral("No se puede marcar el archivo de envío \"%1\": %2. No envíe esta declaración.")
                .arg(sendPath, failure),
            text::kRunTimeTitle);
        return;
    }
    const QString removal = RetiraEnvio(sendPath);
    if (removal.isEmpty()) {
        showError(QStringLiteral("No se puede marcar el archivo de envío \"%1\": %2. Se eliminó el archivo "
                                 "para que no se envíe sin verificar.")
                      .arg(sendPath, failure),
                  text::kRunTimeTitle);
        return;
    }
    showError(QStringLiteral("No se puede marcar ni eliminar el archivo de envío \"%1\": %2; %3. No envíe "
                             "esta declaración.")
                  .arg(sendPath, failure, removal),
              text::kRunTimeTitle);
}

// A failed check: the user is told and the send file is replaced by the error mark.
void markFailedSend(const Verdict& verdict, const QString& reportPath, const QString& sendPath) {
    if (!verdict.error.isEmpty())
        showError(text::kValidationError, text::kValidationTitle);
    showError(text::kInconsistent + reportPath, text::kInconsistentTitle);
    markSendFile(sendPath);
}

} // namespace

ExitStatus Main(const QStringList& argumentsAfterProgram, const QDateTime& now) {
    session::SingleInstance instance;
    if (!onlyInstance(instance))
        return ExitStatus::NotRun;

    const std::optional<QString> commandLine = companion::commandLineText(argumentsAfterProgram);
    Settings settings;
    if (const QString problem = LeeConfiguracion(settings); !problem.isEmpty()) {
        showError(problem, text::kProgramTitle);
        return ExitStatus::NotRun;
    }
    const std::unique_ptr<db::Database> database = ConectaBase(settings);
    if (!database)
        return ExitStatus::NotRun;

    if (!commandLine) {
        showError(QStringLiteral("El argumento \"%1\" no es válido: llegó partido en %2 partes. Páselo entre "
                                 "comillas, como un solo texto. No se verificó la declaración.")
                      .arg(argumentsAfterProgram.join(u' '), QString::number(argumentsAfterProgram.size())),
                  text::kProgramTitle);
        return ExitStatus::NotRun;
    }
    const companion::Argument argument = companion::cutArgument(*commandLine);
    const QString key = argument.key();
    QString problem = companion::argumentProblem(argument);
    if (problem.isEmpty())
        problem = companion::keyProblem(key, *commandLine, companion::kReturnKeyPositions);
    if (!problem.isEmpty()) {
        showError(QStringLiteral("El argumento \"%1\" no es válido: %2. No se verificó la declaración.")
                      .arg(*commandLine, problem),
                  text::kProgramTitle);
        return ExitStatus::NotRun;
    }
    // What writers killed halfway left in the work folder, whole copies of returns among them.
    // Nothing of the open database is opened or removed, whatever name it has there.
    const auto ownFile = [&database](const QString& path) { return database->isOwnFile(path); };
    files::removeLeftovers(settings.workFolder(), {.untouchable = ownFile});
    const QString reportPath = inFolder(settings.workFolder(), key + QStringLiteral(".ERR"));
    const QString sendPath = inFolder(settings.workFolder(), key + QStringLiteral(".TXT"));

    Verdict verdict;
    try {
        verdict = VerificaCasillas(*database, argument, reportPath, now);
    } catch (const std::runtime_error& e) {
        showError(QString::fromStdString(e.what()) + QStringLiteral(". No se verificó la declaración."),
                  text::kRunTimeTitle);
        // Without a report the work folder would read as a passed check.
        markSendFile(sendPath);
        return ExitStatus::NotRun;
    }

    if (!verdict.agrees) {
        markFailedSend(verdict, reportPath, sendPath);
        return ExitStatus::Inconsistent;
    }
    // A report left behind would read as a failed check.
    if (ExisteArchivo(reportPath) && !QFile::remove(reportPath)) {
        showError(QStringLiteral(
                      "La declaración no tiene datos inconsistentes, pero no se puede eliminar el archivo "
                      "\"%1\".")
                      .arg(reportPath),
                  text::kRunTimeTitle);
        return ExitStatus::NotRun;
    }
    return ExitStatus::Passed;
}

} // namespace verifier
