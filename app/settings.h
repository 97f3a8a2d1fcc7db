#pragma once

#include <QString>

// The family's settings file and the one database connection.
namespace app {

// Reads "SysPath", "DBPath", "DBName" and "SysUser" into the shared variables and
// makes the installation folder the current folder.
void LeeIni();

// Takes the database's session lock (goBloqueoBase), writes "SystemDB" and opens goBase. Another
// session on the database, or a lock that cannot be taken, is told and nothing is written; a
// failed opening shows the "Error de Conección" message. On failure answers false; the caller
// then ends the program.
bool ConectaBase();

} // namespace app
