#pragma once

#include <QString>

// The family's settings file and the one database connection.
namespace app {

// Reads "SysPath", "DBPath", "DBName" and "SysUser" into the shared variables and
// makes the installation folder the current folder.
void LeeIni();

// Writes "SystemDB" and opens goBase. On failure shows the "Error de Conección"
// message and answers false; the caller then ends the program.
bool ConectaBase();

} // namespace app
