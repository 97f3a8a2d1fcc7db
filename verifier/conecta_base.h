#pragma once

#include "platform/db/database.h"
#include "verifier/settings.h"

#include <memory>

namespace verifier {

// Writes "SystemDB" into the settings file and opens the family database. On failure shows
// the "Error de Conección" message and answers null; the program then ends.
std::unique_ptr<db::Database> ConectaBase(const Settings& settings);

} // namespace verifier
