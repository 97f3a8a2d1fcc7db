#pragma once

#include "platform/db/database.h"
#include "platform/session/database_lock.h"
#include "platform/validation/validacion.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The main program's shared variables, as every form and module reads them.
namespace app {

// Current return
inline QString gsRuc;
inline QString gsNombre;
inline QString gsPeriodo = QStringLiteral("2009");
inline std::int16_t giSemana = 0;
inline QString gsCorrel;
inline QString gsNOrden;
inline QString gsControl;

// Modes
inline std::int16_t giOperacion = 0; // 1 new, 2 modify, 3 delete
inline bool gbEnviada = false;
inline bool gbHistorico = false;
inline bool gbRecupera = false;
inline bool gbCambioOrden = false;
inline std::uint8_t giConsulta = 0; // 1 professions, 2 banks, 3 tax units
// A detail form's write is under way. Only MensajeErrorDatos reads it, to clear it after a failed
// write; no decision follows from it.
inline bool gbGrabando = false;

// Values in force
inline QString gsUIT;
// Rates of tax codes in force (PARAM "998"): CargaTasas loads them with gsUIT, and no rule of this
// program reads them
inline QString gsTasa020702;
inline QString gsTasa020704;
inline QString gsTasa020301;
inline QString gsTasa020201;
inline QString gsTasa020501;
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
inline windows::DatabaseLock goBloqueoBase;
inline std::unique_ptr<db::Database> goBase;
inline std::optional<validation::cValidacion> goUtil;

// Box lists of the income types
inline std::vector<QString> gaCasillasRenta1;
inline std::vector<QString> gaCasillasRenta2;
inline std::vector<QString> gaCasillasRenta3;
inline std::vector<QString> gaCasillasRenta4;

// Puts every shared variable back to its starting value (tests).
void resetGlobals();

} // namespace app
