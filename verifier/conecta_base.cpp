#include "verifier/conecta_base.h"

#include "platform/profile/family_settings.h"
#include "platform/ui/shell.h"
#include "verifier/messages.h"

namespace verifier {

std::unique_ptr<db::Database> ConectaBase(const Settings& settings) {
    // Kept for the family's other programs, which still read it; the database itself needs
    // no workgroup file, so a failed write does not stop the check.
    if (const QString warning = profile::recordWorkgroupFile(settings.sysPath); !warning.isEmpty())
        ui::showMessage(warning, text::kProgramTitle, ui::Icon::Exclamation);
    try {
        return db::Database::open(settings.databasePath());
    } catch (const db::DbError& e) {
        ui::showMessage(db::connectionFailureText(e, text::kDatabaseLocked), text::kConnectionTitle);
        return nullptr;
    }
}

} // namespace verifier
