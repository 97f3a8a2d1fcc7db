/*
 * Runs the start checks in a fixed order and stops at the first that fails, after showing its
 * message. The launcher's window must be open, and this run must acquire the single-instance lock
 * under the program code "QZ7724". Then the installation must report no problem. The Inicio value
 * tells the caller which check failed, or that it may go on.
 */
#include "app/start/startup.h"

#include "app/messages.h"
#include "platform/profile/family_settings.h"
#include "platform/session/single_instance.h"
#include "platform/session/window_search.h"
#include "platform/ui/shell.h"

namespace app {

Inicio Main(const session::cWindows& ventanas, session::SingleInstance& instancia) {
    if (!ventanas.CorreApp(QString::fromLatin1(kTituloIntegrador))) {
        ui::showMessage(QStringLiteral("Debe ejecutar este módulo desde el Integrador del ZEP"),
                        QStringLiteral("Error al ejecutar el módulo"), ui::Icon::Critical);
        return Inicio::SinIntegrador;
    }
    const QString programa = QStringLiteral("QZ7724");
    switch (instancia.acquire(programa)) {
    case session::SingleInstance::Outcome::Acquired:
        break;
    case session::SingleInstance::Outcome::HeldByAnother:
        ui::showMessage(QStringLiteral("La Aplicación ya se encuentra en ejecución"), app::kTituloPrograma,
                        ui::Icon::Information);
        return Inicio::YaEnEjecucion;
    // When the lock file cannot be written, the message is built from that lock file's path for
    // the same program code.
    case session::SingleInstance::Outcome::NotWritable:
        ui::showMessage(session::lockFileProblem(instancia.lockFilePath(programa)),
                        QStringLiteral("Error al ejecutar el módulo"), ui::Icon::Critical);
        return Inicio::SinBloqueo;
    }
    if (const QString problema = profile::installationProblem(); !problema.isEmpty()) {
        ui::showMessage(problema, QStringLiteral("Error al ejecutar el módulo"), ui::Icon::Critical);
        return Inicio::SinInstalacion;
    }
    return Inicio::Continuar;
}

} // namespace app
