#pragma once

#include "platform/db/database.h"
#include "platform/session/database_lock.h"
#include "platform/validation/validacion.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

// The main program's shared variables: only those that something reads. goBase is the database the
// main program opened; the main window and the return window's entry hand it to what they open,
// and no rule below them reads it.
namespace app {

// The period the main window and the registers show and recover
inline QString gsPeriodo = QStringLiteral("2009");

// Modes
inline std::uint8_t giConsulta = 0; // 1 professions, 2 banks, 3 tax units
// A detail form's write is under way. Only MensajeErrorDatos reads it, to clear it after a failed
// write; no decision follows from it.
inline bool gbGrabando = false;

// Values in force
inline QString gsUIT;
inline QString gsVersion = QStringLiteral("1.0");
inline QString gsFechaVersion = QStringLiteral("15/01/2010");

// Paths and user
inline QString gsSysPath;
inline QString gsRutaBase;
inline QString gsRutaRpt;
inline QString gsRutaTemp;
inline QString gsSysUser;

// Shared objects and texts
// Held while goBase is open: another session on the same database is kept out. Declared first so
// that it outlasts goBase.
inline session::DatabaseLock goBloqueoBase;
inline std::unique_ptr<db::Database> goBase;
inline std::optional<validation::cValidacion> goUtil;

// Puts every shared variable back to its starting value (tests).
void resetGlobals();

} // namespace app
