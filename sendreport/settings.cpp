/*
 * Reads the three family settings and opens the database they name. AbreBase shows each of its
 * failures through the Shell and answers null, so its caller only has to stop.
 */
#include "sendreport/settings.h"

#include "app/messages.h"
#include "platform/profile/family_settings.h"
#include "platform/ui/shell.h"
#include "sendreport/messages.h"

namespace sendreport {
namespace {

QString withSlash(const QString& folder) {
    // "C:/data" becomes "C:/data/", and a folder that already ends in "/" is unchanged; only the
    // workgroup record uses it.
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

void showConnectionFailure(const QString& description) {
    ui::showMessage(QLatin1Char('\n') + description + QLatin1Char('\n') + app::kIntenteNuevamente,
                    text::kMessageTitle, ui::Icon::Critical);
}

} // namespace

Settings LeeConfiguracion() {
    Settings s;
    s.rutaDatos = profile::familySetting(QStringLiteral("DBPath"));
    // DBName is appended as it stands, so DBPath must already end in its separator.
    s.rutaBase = s.rutaDatos + profile::familySetting(QStringLiteral("DBName"));
    s.sysUser = profile::familySetting(QStringLiteral("SysUser"));
    return s;
}

std::unique_ptr<db::Database> AbreBase(const Settings& settings) {
    // Caught before opening, so the message names the empty key rather than a database error.
    if (settings.rutaDatos.isEmpty()) {
        showConnectionFailure(QStringLiteral("La clave \"DBPath\" de la sección [%1] del archivo \"%2\" está "
                                             "vacía o no existe: indique en "
                                             "ella la carpeta de la base de datos del ZEP.")
                                  .arg(profile::kFamilySection, profile::kFamilyIni));
        return nullptr;
    }
    // Kept for the family's other programs, which still read it; the database itself needs no
    // workgroup file, so a failed write is told and the run goes on.
    if (const QString aviso = profile::recordWorkgroupFile(withSlash(settings.rutaDatos)); !aviso.isEmpty())
        ui::showMessage(aviso, text::kMessageTitle, ui::Icon::Exclamation);
    try {
        return db::Database::open(settings.rutaBase);
    } catch (const db::DbError& e) {
        showConnectionFailure(e.description());
        return nullptr;
    }
}

} // namespace sendreport
