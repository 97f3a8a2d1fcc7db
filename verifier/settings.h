#pragma once

#include <QString>

namespace verifier {

// The program's settings from "QZ000.INI", section "Options", each value trimmed; a missing
// file or key gives the empty text.
struct Settings {
    QString sysPath; // installation folder, with its trailing "/"
    QString dbPath;  // folder of the family database
    QString dbName;  // file name of the database

    // The installation's "TMP" folder, where the report and the send file live.
    QString workFolder() const { return sysPath + QStringLiteral("TMP/"); }
    QString databasePath() const { return dbPath + dbName; }
};

Settings readSettings();

// The first part of LeeConfiguracion: the settings, with the installation folder made the
// current folder. Returns the message to show when the installation cannot be used (no
// settings file, no "SysPath", a folder that cannot be entered), else the empty text.
QString LeeConfiguracion(Settings& settings);

} // namespace verifier
