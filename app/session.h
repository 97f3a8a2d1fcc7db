#pragma once

#include "platform/db/database.h"
#include "platform/text/vb_clock.h"
#include "schema/return_key.h"

#include <QString>

namespace app {

// The facts of one run of the main program. The start builds it once, when the database is open;
// the main window keeps it and hands it to each window it opens, which pass on what their rules
// need. No rule finds these facts by itself.
struct Session {
    // The family's database, held under its session lock.
    db::Database& database;
    // The family user, whose taxpayers the lists offer.
    QString sysUser;
    // The installation folder, ending with "/".
    QString sysPath;
    // The report files' folder.
    QString rutaRpt;
    // The folder for temporary files.
    QString rutaTemp;
    // The fiscal period the status bar shows and a recovery brings back.
    QString periodo = schema::ejercicio();
    // The run's clock, made once by the start: "today" for every date check and every date stamped.
    vb::Clock reloj;
};

} // namespace app
