#pragma once

#include "app/session.h"

#include <QString>
#include <optional>

// The family's settings file and the one database connection: the start of a session.
namespace app {

// The installation as the family's settings file gives it.
struct Ajustes {
    QString sysPath;  // "SysPath", ending with "/"
    QString rutaBase; // "DBPath" followed by "DBName": the database file
    QString rutaRpt;  // the report folder, sysPath + "RPT"
    QString rutaTemp; // the temporary folder, sysPath + "TMP"
    QString sysUser;  // "SysUser"
};

// Reads "SysPath", "DBPath", "DBName" and "SysUser", makes the installation folder the current
// folder and keeps it in gsSysPath, where the help finds its file.
Ajustes LeeIni();

// Takes the database's session lock (goBloqueoBase), writes "SystemDB" and opens goBase. Another
// session on the database, or a lock that cannot be taken, is told and nothing is written; a
// failed opening shows the "Error de Conección" message. On failure answers false; the caller
// then ends the program.
bool ConectaBase(const Ajustes& ajustes);

// The start's session: the settings read, the database opened (LeeIni, ConectaBase) and the run's
// clock made (vb::clockFromEnvironment); nothing, after telling the user why, when the database
// could not be opened.
std::optional<Session> AbreSesion();

} // namespace app
