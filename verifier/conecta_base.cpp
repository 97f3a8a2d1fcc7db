/*
 * Opens the family database at the path the settings build, under the program's title, passing the
 * installation folder along.
 */
#include "verifier/conecta_base.h"

#include "app/conecta_base.h"
#include "verifier/messages.h"

namespace verifier {

std::unique_ptr<db::Database> ConectaBase(const Settings& settings) {
    return app::AbreBaseFamilia(settings.sysPath, settings.databasePath(), text::kProgramTitle, true);
}

} // namespace verifier
