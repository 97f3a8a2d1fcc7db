#include "app/start/settings.h"

#include "app/conecta_base.h"
#include "app/messages.h"
#include "app/start/globals.h"
#include "platform/profile/family_settings.h"
#include "platform/ui/shell.h"

#include <QDir>

namespace app {
Ajustes LeeIni() {
    Ajustes ajustes;
    ajustes.sysPath = profile::installationFolder();
    QDir::setCurrent(ajustes.sysPath);
    ajustes.rutaBase =
        profile::familySetting(QStringLiteral("DBPath")) + profile::familySetting(QStringLiteral("DBName"));
    ajustes.rutaRpt = ajustes.sysPath + QStringLiteral("RPT");
    ajustes.rutaTemp = ajustes.sysPath + QStringLiteral("TMP");
    ajustes.sysUser = profile::familySetting(QStringLiteral("SysUser"));
    gsSysPath = ajustes.sysPath;
    return ajustes;
}

namespace {

// Takes the database's session lock; false, after saying why, when another session holds it or
// when that cannot be known. A database that is not there takes no lock: its opening fails and
// says so.
bool BloqueaBase(const QString& rutaBase) {
    switch (goBloqueoBase.acquire(rutaBase)) {
    case session::DatabaseLock::Outcome::Acquired:
    case session::DatabaseLock::Outcome::Missing:
        return true;
    case session::DatabaseLock::Outcome::HeldByAnother:
        ui::showMessage(QStringLiteral("Otra sesión de la aplicación ya trabaja con la base de datos \"%1\". "
                                       "Ciérrela antes de abrir la aplicación de nuevo.")
                            .arg(rutaBase),
                        app::kTituloPrograma, ui::Icon::Information);
        return false;
    default:
        ui::showMessage(session::databaseLockProblem(rutaBase, goBloqueoBase), app::kTituloPrograma,
                        ui::Icon::Critical);
        return false;
    }
}

} // namespace

bool ConectaBase(const Ajustes& ajustes) {
    if (!BloqueaBase(ajustes.rutaBase))
        return false;
    goBase = AbreBaseFamilia(ajustes.sysPath, ajustes.rutaBase, app::kTituloPrograma);
    if (!goBase)
        goBloqueoBase.release();
    return goBase != nullptr;
}

std::optional<Session> AbreSesion() {
    const Ajustes ajustes = LeeIni();
    if (!ConectaBase(ajustes))
        return std::nullopt;
    return Session{.database = *goBase,
                   .sysUser = ajustes.sysUser,
                   .sysPath = ajustes.sysPath,
                   .rutaRpt = ajustes.rutaRpt,
                   .rutaTemp = ajustes.rutaTemp,
                   .reloj = vb::clockFromEnvironment()};
}

} // namespace app
