#include "app/conecta_base.h"

#include "platform/profile/family_settings.h"
#include "platform/session/database_lock.h"
#include "platform/ui/shell.h"

namespace app {

std::unique_ptr<db::Database> AbreBaseFamilia(const QString& sysPath, const QString& databasePath,
                                              const QString& programTitle, bool namesFile) {
    // Kept for the family's other programs, which still read it; the database needs no
    // workgroup file, so a failed write is told and the opening goes on.
    if (const QString aviso = profile::recordWorkgroupFile(sysPath); !aviso.isEmpty())
        ui::showMessage(aviso, programTitle, ui::Icon::Exclamation);
    try {
        return db::Database::open(databasePath);
    } catch (const db::DbError& e) {
        // The engine tells a folder this account may not enter by the number of a locked base:
        // told as the programs that take the session lock tell it, not as a lock to wait out.
        if (e.number() == db::errc::ExclusiveLock && session::outOfReach(databasePath)) {
            ui::showMessage(
                session::databaseLockProblem(databasePath, session::DatabaseLock::Outcome::NoAccess),
                db::kConnectionFailureTitle);
            return nullptr;
        }
        QString text = db::connectionFailureText(e, QStringLiteral("- Base esta bloqueda"));
        if (namesFile)
            text += QStringLiteral("\nBase de datos: \"%1\"").arg(databasePath);
        ui::showMessage(text, db::kConnectionFailureTitle);
        return nullptr;
    }
}

} // namespace app
