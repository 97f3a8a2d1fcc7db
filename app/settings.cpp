#include "app/settings.h"

#include "app/globals.h"
#include "platform/profile/family_settings.h"
#include "platform/ui/shell.h"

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
    try {
        // Kept for the family's other programs, which still read it; the database needs no
        // workgroup file, so a failed write is told and the start goes on.
        if (const QString aviso = profile::recordWorkgroupFile(gsSysPath); !aviso.isEmpty())
            ui::showMessage(aviso, QStringLiteral("Declaración Pago Anual Impuesto a la Renta"),
                            ui::Icon::Exclamation);
        goBase = db::Database::open(gsRutaBase);
        return true;
    } catch (const db::DbError& e) {
        ui::showMessage(db::connectionFailureText(e, QStringLiteral("- Base esta bloqueda")),
                        QStringLiteral("Error de Conección"));
        return false;
    }
}

} // namespace app
