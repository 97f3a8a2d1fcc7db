#pragma once

#include "platform/db/database.h"
#include "platform/session/database_lock.h"

#include <QString>
#include <memory>

// Only a target that links app_start (which defines APP_START_SIDE) compiles this header: a rule
// library that includes it does not build. No library declares the variables itself.
#ifndef APP_START_SIDE
#error "app/start/globals.h is the start's and the windows' (app_start): hand the fact down instead"
#endif

// The main program's shared variables, which only its start and its windows read. The start opens
// goBase and builds the session (app/session.h, AbreSesion); the main window keeps that and hands it
// down, so that no rule below the windows reads a variable of this header.
namespace app {

// The installation folder, ending with "/": the help finds its file there.
extern QString gsSysPath;

// Held while goBase is open: another session on the same database is kept out. Defined before
// goBase, in the same file, so that it outlasts goBase: it is taken before the database opens and
// released after it closes.
extern session::DatabaseLock goBloqueoBase;
extern std::unique_ptr<db::Database> goBase;

// Closes goBase, then ends this session's hold on its database (goBloqueoBase), as the main window
// does when it closes.
void CierraBase();

} // namespace app
