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

// Sets one key, creating the file or the section when missing. False when the file
// cannot be written.
bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& fileName);

} // namespace profile
