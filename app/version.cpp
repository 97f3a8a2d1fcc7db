#include "app/version.h"

#include "app/param_lookups.h"
#include "platform/text/vb_format.h"
#include "schema/param_codes.h"

namespace app {

std::optional<QString> FuncionVersion(const db::Database& database, const QString& formulario) {
    const QVariant funcion =
        database.scalar(QStringLiteral("SELECT [Funcion] FROM [PARAM] WHERE %1 ORDER BY rowid LIMIT 1")
                            .arg(condicionFilaParam()),
                        {schema::param::kVersion, formulario});
    if (!funcion.isValid())
        return std::nullopt;
    return funcion.isNull() ? QString() : funcion.toString();
}

QString DireccionVersion(const QString& baseAddress, const QString& version, const QString& fechaVersion) {
    QString base = baseAddress;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // A text that is no date goes in as it stands, as the run-time's Format leaves it.
    const QString fecha = vb::Format(fechaVersion, "ddmmyyyy");
    return base + QStringLiteral("/zep/zepdown/independientes/independientes.htm?p=7724&v=") + version +
           QStringLiteral("&f=") + fecha + QStringLiteral("#p7724");
}

} // namespace app
