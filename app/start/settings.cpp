/*
 * Starts a session: LeeIni reads the family settings, ConectaBase takes the database's session
 * lock and then opens goBase, and AbreSesion chains both into a Session. The lock is taken before
 * the opening and released when the opening fails, so a failed start keeps no lock.
 */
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
    const session::DatabaseLock::Outcome outcome = goBloqueoBase.acquire(rutaBase);
    // An empty problem text means the lock is held; the outcome only picks the icon, information
    // when another session holds it and critical otherwise.
    const QString problem = session::databaseLockProblem(rutaBase, goBloqueoBase);
    if (problem.isEmpty())
        return true;
    ui::showMessage(problem, app::kTituloPrograma,
                    outcome == session::DatabaseLock::Outcome::HeldByAnother ? ui::Icon::Information
                                                                             : ui::Icon::Critical);
    return false;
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
    // database refers to *goBase, so the Session is usable only while goBase stays open; periodo
    // keeps its default, the schema's fiscal year.
    return Session{.database = *goBase,
                   .sysUser = ajustes.sysUser,
                   .sysPath = ajustes.sysPath,
                   .rutaRpt = ajustes.rutaRpt,
                   .rutaTemp = ajustes.rutaTemp,
                   .reloj = vb::clockFromEnvironment()};
}

} // namespace app
