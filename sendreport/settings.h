#pragma once

#include "platform/db/database.h"

#include <QString>
#include <memory>

namespace sendreport {

// The program's settings from "QZ000.INI", section "Options", each value trimmed; a missing
// file or key gives the empty text.
struct Settings {
    QString rutaDatos; // "DBPath": folder of the family database, with its trailing "/"
    QString rutaBase;  // "DBPath" followed by "DBName": the database
    QString sysUser;   // "SysUser": the family user, recorded with the report

    // The folders of the run's files, joined to "DBPath" as they stand.
    QString rutaRpt() const { return rutaDatos + QStringLiteral("RPT"); }
    QString rutaTemp() const { return rutaDatos + QStringLiteral("TMP"); }
};

Settings LeeConfiguracion();

// Records "SystemDB" for the family's other programs and opens the database. On failure shows
// the connection message and answers null; the program then ends.
std::unique_ptr<db::Database> AbreBase(const Settings& settings);

} // namespace sendreport
