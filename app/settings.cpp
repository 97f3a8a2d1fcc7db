#include "app/settings.h"

#include "app/globals.h"
#include "platform/profile/profile.h"
#include "platform/ui/shell.h"

#include <QDir>
#include <QFileInfo>

namespace app {
namespace {

QString readKey(const QString& key) {
    return profile::GetPrivateProfileString(kIniSection, key, QString(), kIniFile);
}

} // namespace

void LeeIni() {
    gsSysPath = readKey(QStringLiteral("SysPath"));
    QDir::setCurrent(gsSysPath);
    gsRutaBase = readKey(QStringLiteral("DBPath")) + readKey(QStringLiteral("DBName"));
    gsRutaRpt = gsSysPath + QStringLiteral("RPT");
    gsRutaTemp = gsSysPath + QStringLiteral("TMP");
    gsSysUser = readKey(QStringLiteral("SysUser"));
}

bool ConectaBase() {
    try {
        // Kept for the family's other programs, which still read it.
        profile::WritePrivateProfileString(kIniSection, QStringLiteral("SystemDB"),
                                           gsSysPath + QStringLiteral("QZ000.MDW"), kIniFile);
        goBase = db::Database::open(gsRutaBase);
        return true;
    } catch (const db::DbError& e) {
        ui::showMessage(db::connectionFailureText(e, QStringLiteral("- Base esta bloqueda")),
                        QStringLiteral("Error de Conección"));
        return false;
    }
}

QString ProblemaInstalacion() {
    const QString ini = profile::resolve(kIniFile);
    if (!QFileInfo::exists(ini)) {
        return QStringLiteral("No se encuentra el archivo de configuración \"%1\". Instale el ZEP o indique la "
                              "carpeta del archivo en la variable de entorno WINDIR.")
            .arg(ini);
    }
    const QString sysPath = readKey(QStringLiteral("SysPath"));
    if (sysPath.isEmpty()) {
        return QStringLiteral("La clave \"SysPath\" de la sección [%1] del archivo \"%2\" está vacía. Indique en "
                              "ella la carpeta de instalación del ZEP.")
            .arg(kIniSection, ini);
    }
    if (!QFileInfo(sysPath).isDir()) {
        return QStringLiteral("La carpeta de instalación \"%1\" indicada en la clave \"SysPath\" del archivo \"%2\" "
                              "no existe.")
            .arg(sysPath, ini);
    }
    return {};
}

} // namespace app
