/*
 * Reads and checks the family's shared settings: values of section [Options] of the settings file,
 * the installation folder from "SysPath", and the recorded workgroup file. Each function answers a
 * value or an empty string, and the problem functions give a message only when something is wrong.
 * installationProblem runs its checks in a fixed order so that the message names the first thing
 * wrong.
 */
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
    // QDir resolves a relative value against the current folder; for example "zep/" with the
    // current folder "/opt" gives "/opt/zep", and the check below restores "/opt/zep/".
    QString folder = QDir(value).absolutePath();
    if (value.endsWith(u'/') && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString recordWorkgroupFile(const QString& sysPath) {
    // Plain concatenation: sysPath must already end with "/", as installationFolder keeps it, or
    // the file name runs into the folder's last name.
    const QString failure = writeProfileString(kFamilySection, QStringLiteral("SystemDB"),
                                               sysPath + QStringLiteral("QZ000.MDW"), kFamilyIni);
    if (failure.isEmpty())
        return {};
    return QStringLiteral("No se pudo guardar la clave \"SystemDB\" de la sección [%1]. %2 El archivo "
                          "queda como estaba. Compruebe que el archivo y su carpeta se pueden leer y "
                          "escribir; los demás programas del ZEP leen esa clave.")
        .arg(kFamilySection, failure);
}

QString unreadableSettingsFile(const QString& fileName) {
    const QString problem = settingsFileProblem(fileName);
    if (problem.isEmpty())
        return problem;
    return problem + QStringLiteral(" Reemplácelo por el archivo de configuración del ZEP, que los programas "
                                    "leen y escriben.");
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
    // Read problems come before the key check because familySetting reads an unreadable file as
    // missing, which would otherwise be reported as an empty "SysPath".
    if (const QString unreadable = unreadableSettingsFile(ini); !unreadable.isEmpty())
        return unreadable;
    const QString sysPath = familySetting(QStringLiteral("SysPath"));
    if (sysPath.isEmpty()) {
        return QStringLiteral(
                   "La clave \"SysPath\" de la sección [%1] del archivo \"%2\" está vacía. Indique en "
                   "ella la carpeta de instalación del ZEP.")
            .arg(kFamilySection, ini);
    }
    // A relative "SysPath" is checked against the current folder.
    if (!QFileInfo(sysPath).isDir()) {
        return QStringLiteral(
                   "La carpeta de instalación \"%1\" indicada en la clave \"SysPath\" del archivo \"%2\" "
                   "no existe.")
            .arg(sysPath, ini);
    }
    return {};
}

} // namespace profile
