#pragma once

#include "platform/db/database.h"

#include <QString>
#include <memory>

namespace app {

// Writes "SystemDB" into the settings file and opens the family database: the opening of the
// main program and of the verifier. A failed "SystemDB" write is told under the program's title
// and the opening goes on; a failed opening shows the "Error de Conección" message and answers
// null, and the caller then ends. With `namesFile`, that message ends with a line naming the
// database file (a program without a window of its own has no other place to show it).
std::unique_ptr<db::Database> AbreBaseFamilia(const QString& sysPath, const QString& databasePath,
                                              const QString& programTitle, bool namesFile = false);

} // namespace app
