#pragma once

#include <QString>

// The family's settings file and the one database connection.
namespace app {

inline const QString kIniFile = QStringLiteral("QZ000.INI");
inline const QString kIniSection = QStringLiteral("Options");

// Reads "SysPath", "DBPath", "DBName" and "SysUser" into the shared variables and
// makes the installation folder the current folder.
void LeeIni();

// Writes "SystemDB" and opens goBase. On failure shows the "Error de Conección"
// message and answers false; the caller then ends the program.
bool ConectaBase();

// The installation must be usable before any window opens: the settings file
// exists, "SysPath" is set and names an existing folder. Returns the message to
// show, or an empty text when all is well.
QString ProblemaInstalacion();

} // namespace app
