#pragma once

#include <QString>

namespace installer {

// Writes the send configuration that comes with the module into "tmp" under the
// installation folder (ending with "/"). Throws std::runtime_error.
void instalaArchivoEnvio(const QString& rutaSistema);

} // namespace installer
