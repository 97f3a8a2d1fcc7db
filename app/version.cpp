#include "app/version.h"

#include "app/param_lookups.h"
#include "platform/text/vb_format.h"
#include "schema/param_codes.h"
#include "schema/return_key.h"

namespace app {

std::optional<QString> FuncionVersion(const db::Database& database, const QString& formulario) {
    return FuncionParam(database, schema::param::kVersion, formulario);
}

QString DireccionVersion(const QString& baseAddress, const QString& version, const QString& fechaVersion) {
    QString base = baseAddress;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // A text that is no date goes in as it stands, as the run-time's Format leaves it.
    const QString fecha = vb::Format(fechaVersion, "ddmmyyyy");
    const QString formulario = schema::formulario();
    return base + QStringLiteral("/zep/zepdown/independientes/independientes.htm?p=") + formulario +
           QStringLiteral("&v=") + version + QStringLiteral("&f=") + fecha + QStringLiteral("#p") +
           formulario;
}

} // namespace app
