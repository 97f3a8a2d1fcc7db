/*
 * Reads the installation's settings and makes its folder the current one; inFolder joins a folder
 * and a name for the work folder and the database.
 */
#include "verifier/settings.h"

#include "platform/profile/family_settings.h"

#include <QDir>

namespace verifier {

QString inFolder(const QString& folder, const QString& name) {
    // A folder of "/opt/app" and the name "TMP/" give "/opt/app/TMP/", because QDir::filePath adds
    // the missing separator.
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

Settings readSettings() {
    return {profile::installationFolder(), profile::familySetting(QStringLiteral("DBPath")),
            profile::familySetting(QStringLiteral("DBName"))};
}

QString LeeConfiguracion(Settings& settings) {
    // An unusable installation is reported before any setting is read, so the settings are left
    // unchanged.
    if (const QString problem = profile::installationProblem(); !problem.isEmpty())
        return problem;
    settings = readSettings();
    if (!QDir::setCurrent(settings.sysPath))
        return QStringLiteral("No se puede entrar en la carpeta de instalación \"%1\".")
            .arg(settings.sysPath);
    return {};
}

} // namespace verifier
