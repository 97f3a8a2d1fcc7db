#pragma once

#include <QString>

// The family's settings file "QZ000.INI", section "Options", as its programs share it.
namespace profile {

inline const QString kFamilyIni = QStringLiteral("QZ000.INI");
inline const QString kFamilySection = QStringLiteral("Options");

// A value of section "Options", trimmed; "" when the file or the key is missing.
QString familySetting(const QString& key);

// "SysPath" made absolute, keeping its trailing "/" when it had one: the programs make
// it the current folder and then join names to it, so a relative folder would be taken twice.
QString installationFolder();

// Records the workgroup file "QZ000.MDW" of the installation folder in "SystemDB",
// which the family's other programs still read. Answers "" when written, else a message
// that says what failed and what to do; the settings file is then left as it was.
QString recordWorkgroupFile(const QString& sysPath);

// Why the settings file cannot be read (not a regular file, too large, no permission)
// and what to do, or "" when it reads or is missing. A bare name is looked up as usual.
QString unreadableSettingsFile(const QString& fileName = kFamilyIni);

// What stops a program from running: no settings file, one that cannot be read (not a
// regular file, too large, no permission), an empty "SysPath", or an installation folder
// that does not exist. The message names the file and the key;
// empty when the installation is usable.
QString installationProblem();

} // namespace profile
