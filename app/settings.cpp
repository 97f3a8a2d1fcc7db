#include "app/settings.h"

#include "app/conecta_base.h"
#include "app/globals.h"
#include "platform/profile/family_settings.h"

#include <QDir>

namespace app {
void LeeIni() {
    gsSysPath = profile::installationFolder();
    QDir::setCurrent(gsSysPath);
    gsRutaBase =
        profile::familySetting(QStringLiteral("DBPath")) + profile::familySetting(QStringLiteral("DBName"));
    gsRutaRpt = gsSysPath + QStringLiteral("RPT");
    gsRutaTemp = gsSysPath + QStringLiteral("TMP");
    gsSysUser = profile::familySetting(QStringLiteral("SysUser"));
}

bool ConectaBase() {
    goBase =
        AbreBaseFamilia(gsSysPath, gsRutaBase, QStringLiteral("Declaración Pago Anual Impuesto a la Renta"));
    return goBase != nullptr;
}

} // namespace app
