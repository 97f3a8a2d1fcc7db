#include "app/conecta_base.h"

#include "platform/profile/family_settings.h"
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
    } catch (const db::NoAccessError& e) {
        // The number of a locked base, but told as every program tells it, not as a lock to wait out.
        ui::showMessage(e.description(), db::kConnectionFailureTitle);
        return nullptr;
    } catch (const db::DbError& e) {
        QString text = db::connectionFailureText(e, QStringLiteral("- Base esta bloqueda"));
        if (namesFile)
            text += QStringLiteral("\nBase de datos: \"%1\"").arg(databasePath);
        ui::showMessage(text, db::kConnectionFailureTitle);
        return nullptr;
    }
}

} // namespace app
