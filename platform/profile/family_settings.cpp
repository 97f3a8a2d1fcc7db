#include "platform/profile/family_settings.h"

#include "platform/profile/profile.h"

#include <QDir>
#include <QFileInfo>

namespace profile {

QString familySetting(const QString& key) {
    return GetPrivateProfileString(kFamilySection, key, QString(), kFamilyIni);
}

QString installationFolder() {
    const QString value = familySetting(QStringLiteral("SysPath"));
    if (value.isEmpty())
        return value;
    QString folder = QDir(value).absolutePath();
    if (value.endsWith(u'/') && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

bool recordWorkgroupFile(const QString& sysPath) {
    return WritePrivateProfileString(kFamilySection, QStringLiteral("SystemDB"),
                                     sysPath + QStringLiteral("QZ000.MDW"), kFamilyIni);
}

QString installationProblem() {
    const QString ini = resolve(kFamilyIni);
    if (!QFileInfo::exists(ini)) {
        return QStringLiteral(
                   "No se encuentra el archivo de configuración \"%1\", cuya clave \"SysPath\" de la "
                   "sección [%2] indica la carpeta de instalación. Instale el ZEP o indique la "
                   "carpeta del archivo en la variable de entorno WINDIR.")
            .arg(ini, kFamilySection);
    }
    const QString sysPath = familySetting(QStringLiteral("SysPath"));
    if (sysPath.isEmpty()) {
        return QStringLiteral(
                   "La clave \"SysPath\" de la sección [%1] del archivo \"%2\" está vacía. Indique en "
                   "ella la carpeta de instalación del ZEP.")
            .arg(kFamilySection, ini);
    }
    if (!QFileInfo(sysPath).isDir()) {
        return QStringLiteral(
                   "La carpeta de instalación \"%1\" indicada en la clave \"SysPath\" del archivo \"%2\" "
                   "no existe.")
            .arg(sysPath, ini);
    }
    return {};
}

} // namespace profile
