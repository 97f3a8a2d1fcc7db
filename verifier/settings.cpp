#include "verifier/settings.h"

#include "platform/profile/profile.h"

#include <QDir>
#include <QFileInfo>

namespace verifier {
namespace {

QString readKey(const QString& key) {
    return profile::GetPrivateProfileString(kIniSection, key, QString(), kIniFile);
}

} // namespace

Settings readSettings() {
    return {readKey(QStringLiteral("SysPath")), readKey(QStringLiteral("DBPath")),
            readKey(QStringLiteral("DBName"))};
}

QString LeeConfiguracion(Settings& settings) {
    const QString ini = profile::resolve(kIniFile);
    if (!QFileInfo::exists(ini)) {
        return QStringLiteral(
                   "No se encuentra el archivo de configuración \"%1\". Instale el ZEP o indique la "
                   "carpeta del archivo en la variable de entorno WINDIR.")
            .arg(ini);
    }
    settings = readSettings();
    if (settings.sysPath.isEmpty()) {
        return QStringLiteral(
                   "La clave \"SysPath\" de la sección [%1] del archivo \"%2\" está vacía. Indique en "
                   "ella la carpeta de instalación del ZEP.")
            .arg(kIniSection, ini);
    }
    if (!QDir::setCurrent(settings.sysPath)) {
        return QStringLiteral(
                   "La carpeta de instalación \"%1\" indicada en la clave \"SysPath\" del archivo \"%2\" "
                   "no existe.")
            .arg(settings.sysPath, ini);
    }
    return {};
}

} // namespace verifier
