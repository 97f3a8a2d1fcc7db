#pragma once

#include <QString>

// Profile (INI) file access with the semantics the family's programs rely on:
// section and key matched without letter case, a missing file or key gives the
// default, and a write keeps every other line of a file other programs share.
namespace profile {

// The folder a bare file name such as "QZ000.INI" is looked up in:
// $WINDIR when set, else $XDG_CONFIG_HOME/zep, else ~/.config/zep. Ends with "/".
QString windowsFolder();

// A bare name is taken from windowsFolder(); a name with a folder is used as given.
QString resolve(const QString& fileName);

// The value with surrounding blanks removed, or the default when absent.
QString GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                                const QString& fileName);

// Sets one key, creating the file or the section when missing, and replaces the file in
// one step. A file that exists but cannot be read is never touched. False on failure.
bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& fileName);
// The same write; answers what failed (naming the file), or "" when the key is written.
QString writeProfileString(const QString& section, const QString& key, const QString& value,
                           const QString& fileName);

// Why the file cannot be read (not a regular file, too large, no permission), or "" when
// it reads or is missing.
QString settingsFileProblem(const QString& fileName);

} // namespace profile
