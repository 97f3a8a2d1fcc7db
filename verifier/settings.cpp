#include "verifier/settings.h"

#include "platform/profile/family_settings.h"

#include <QDir>

namespace verifier {

Settings readSettings() {
    return {profile::familySetting(QStringLiteral("SysPath")),
            profile::familySetting(QStringLiteral("DBPath")),
            profile::familySetting(QStringLiteral("DBName"))};
}

QString LeeConfiguracion(Settings& settings) {
    if (const QString problem = profile::installationProblem(); !problem.isEmpty())
        return problem;
    settings = readSettings();
    // Made absolute before it becomes current: a relative folder would otherwise be taken twice,
    // and the report's path in the messages would not say where it is.
    const bool endsWithSlash = settings.sysPath.endsWith(u'/');
    settings.sysPath = QDir(settings.sysPath).absolutePath();
    if (endsWithSlash && !settings.sysPath.endsWith(u'/'))
        settings.sysPath += u'/';
    if (!QDir::setCurrent(settings.sysPath))
        return QStringLiteral("No se puede entrar en la carpeta de instalación \"%1\".")
            .arg(settings.sysPath);
    return {};
}

} // namespace verifier
