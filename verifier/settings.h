#pragma once

#include <QString>

namespace verifier {

// The name inside the folder, whether or not the folder was written with its final "/"; an
// empty folder leaves the name as it is.
QString inFolder(const QString& folder, const QString& name);

// The program's settings from "QZ000.INI", section "Options", each value trimmed; a missing
// file or key gives the empty text.
struct Settings {
    QString sysPath; // installation folder
    QString dbPath;  // folder of the family database
    QString dbName;  // file name of the database

    // The installation's "TMP" folder, with its final "/", where the report and the send file live.
    QString workFolder() const { return inFolder(sysPath, QStringLiteral("TMP/")); }
    QString databasePath() const { return inFolder(dbPath, dbName); }
};

Settings readSettings();

// The first part of LeeConfiguracion: the settings, with the installation folder made the
// current folder. Returns the message to show when the installation cannot be used (no
// settings file, no "SysPath", a folder that cannot be entered), else the empty text.
QString LeeConfiguracion(Settings& settings);

} // namespace verifier
