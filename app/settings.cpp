#include "app/settings.h"

#include "app/conecta_base.h"
#include "app/globals.h"
#include "platform/profile/family_settings.h"
#include "platform/ui/shell.h"

#include <QDir>
#include <QFileInfo>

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

namespace {

const QString kTitulo = QStringLiteral("Declaración Pago Anual Impuesto a la Renta");

// Takes the database's session lock; false, after saying why, when another session holds it or
// when that cannot be known. A database that is not there takes no lock: its opening fails and
// says so.
bool BloqueaBase() {
    if (!QFileInfo::exists(gsRutaBase))
        return true;
    switch (goBloqueoBase.acquire(gsRutaBase)) {
    case session::DatabaseLock::Outcome::Acquired:
        return true;
    case session::DatabaseLock::Outcome::HeldByAnother:
        ui::showMessage(QStringLiteral("Otra sesión de la aplicación ya trabaja con la base de datos \"%1\". "
                                       "Ciérrela antes de abrir la aplicación de nuevo.")
                            .arg(gsRutaBase),
                        kTitulo, ui::Icon::Information);
        return false;
    case session::DatabaseLock::Outcome::NotWritable:
        break;
    }
    ui::showMessage(session::databaseLockProblem(gsRutaBase), kTitulo, ui::Icon::Critical);
    return false;
}

} // namespace

bool ConectaBase() {
    if (!BloqueaBase())
        return false;
    goBase = AbreBaseFamilia(gsSysPath, gsRutaBase, kTitulo);
    if (!goBase)
        goBloqueoBase.release();
    return goBase != nullptr;
}

} // namespace app
