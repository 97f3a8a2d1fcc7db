#include "app/param_lookups.h"

#include "platform/db/collation.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "schema/param_codes.h"

#include <optional>
#include <vector>

namespace app {
namespace {

struct DatedValue {
    QString start; // the date from which the value holds, as stored
    QString value; // the converted value
};

// The value in force on the first day of the fiscal year among rows ordered by their start: the
// last row dated before the year, or, when every row is dated in the year, the last of them.
QString valueInForce(const std::vector<DatedValue>& rows, const QString& periodo) {
    if (rows.empty())
        return QStringLiteral("0");
    const bool firstBeforeYear = rows.front().start.compare(periodo) <= 0;
    QString value = rows.front().value;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (firstBeforeYear && rows[i].start.compare(periodo) > 0)
            return value;
        value = rows[i].value;
    }
    return value;
}

// The rows of one list: one mark, the list's code. The table's index of the trimmed code and key
// serves it.
QString condicionListaParam() {
    return db::trimmedKeyEquals(QStringLiteral("[Numero]"));
}

// The rows of one list with one key: two marks, the code and the key.
QString condicionFilaParam(BlancosClave blancos) {
    const QString argumento = QStringLiteral("[Argumento]");
    return condicionListaParam() + QStringLiteral(" AND ") +
           (blancos == BlancosClave::Todos ? db::blankFreeKeyEquals(argumento)
                                           : db::trimmedKeyEquals(argumento));
}

const QString kClave = db::trimmedKey(QStringLiteral("[Argumento]"));

std::vector<FilaParam> filasDe(const db::Recordset& rs) {
    std::vector<FilaParam> rows;
    rows.reserve(static_cast<std::size_t>(rs.rowCount()));
    for (int i = 0; i < rs.rowCount(); ++i)
        rows.push_back({rs.text(i, 0), rs.text(i, 1)});
    return rows;
}

} // namespace

QVariant ValorFuncionParam(const db::Database& base, const QString& numero, const QString& argumento,
                           BlancosClave blancos) {
    const db::Recordset rs =
        base.query(QStringLiteral("SELECT [Funcion] FROM [PARAM] WHERE %1 ORDER BY rowid LIMIT 1")
                       .arg(condicionFilaParam(blancos)),
                   {numero, argumento});
    return rs.empty() ? QVariant() : rs.value(0, 0);
}

std::optional<QString> FuncionParam(const db::Database& base, const QString& numero, const QString& argumento,
                                    BlancosClave blancos) {
    const QVariant funcion = ValorFuncionParam(base, numero, argumento, blancos);
    if (!funcion.isValid())
        return std::nullopt;
    return funcion.isNull() ? QString() : funcion.toString();
}

std::vector<FilaParam> FilasParam(const db::Database& base, const QString& numero,
                                  const LecturaParam& lectura) {
    QVariantList params;
    QString funcion = QStringLiteral("[Funcion]");
    if (lectura.tramo) {
        funcion = QStringLiteral("substr([Funcion], ?, ?)");
        params << lectura.tramo->inicio << lectura.tramo->largo;
    }
    QString sql =
        QStringLiteral("SELECT [Argumento], %1 FROM [PARAM] WHERE %2").arg(funcion, condicionListaParam());
    params << numero;
    if (lectura.marca) {
        sql += QStringLiteral(" AND substr([Funcion], ?, 1) = '1'");
        params << *lectura.marca;
    }
    switch (lectura.orden) {
    case OrdenParam::Almacenado:
        sql += QStringLiteral(" ORDER BY rowid");
        break;
    case OrdenParam::Clave:
        sql += QStringLiteral(" ORDER BY ") + kClave;
        break;
    case OrdenParam::ClaveDescendente:
        sql += QStringLiteral(" ORDER BY %1 DESC").arg(kClave);
        break;
    case OrdenParam::Funcion:
        sql += QStringLiteral(" ORDER BY %1, %2").arg(db::trimmedKey(funcion), kClave);
        if (lectura.tramo)
            params << lectura.tramo->inicio << lectura.tramo->largo;
        break;
    }
    return filasDe(base.query(sql, params));
}

std::vector<FilaParam> TiposDocumentoEnUso(const db::Database& base, int usagePosition) {
    return filasDe(
        base.query(QStringLiteral("SELECT [Argumento], [Funcion] FROM [PARAM] WHERE %1 AND "
                                  "substr([Funcion], ?, 1) = '1' ORDER BY substr([Funcion], 56, 2), %2")
                       .arg(condicionListaParam(), kClave),
                   {schema::param::kTiposDocumento, usagePosition}));
}

QString ValorParam(const QString& text) {
    return vb::CStr(vb::Val(vb::Trim(text)));
}

QString LeeParam(db::Database& base, const QString& numero, const QString& argumento, int length, int start,
                 BlancosClave blancos) {
    const std::optional<QString> funcion = FuncionParam(base, numero, argumento, blancos);
    return funcion ? vb::Mid(*funcion, start, length) : QString();
}

QString DescripcionDocumento(db::Database& base, const QString& code, int kind) {
    const std::optional<QString> funcion = FuncionParam(base, schema::param::kTiposDocumento, vb::Trim(code));
    if (!funcion)
        return {};
    return vb::Trim(kind == 1 ? vb::Mid(*funcion, 1, 30) : vb::Mid(*funcion, 32, 11));
}

std::int16_t LongitudDocumento(db::Database& base, const QString& code) {
    const std::optional<QString> funcion = FuncionParam(base, schema::param::kTiposDocumento, vb::Trim(code));
    if (!funcion)
        return 8;
    // Two characters at most: the value always fits.
    return static_cast<std::int16_t>(vb::Val(vb::Mid(*funcion, 46, 2)).toInt64());
}

QString TasaVigenteEjercicio(db::Database& base, const QString& numero, const QString& ejercicio) {
    const db::Recordset rs =
        base.query(QStringLiteral("SELECT [Argumento], [Funcion] FROM [PARAM] WHERE %1 "
                                  "AND substr([Argumento], 1, 4) <= ? ORDER BY substr([Argumento], 1, 8), %2")
                       .arg(condicionListaParam(), kClave),
                   {numero, ejercicio});
    std::vector<DatedValue> rows;
    for (int i = 0; i < rs.rowCount(); ++i)
        rows.push_back({vb::Trim(vb::Mid(rs.text(i, 0), 1, 8)), ValorParam(vb::Mid(rs.text(i, 1), 2, 6))});
    return valueInForce(rows, ejercicio);
}

QString ObtieneUIT(db::Database& base, const QString& ejercicio) {
    // The tax unit of the latest date up to the year's end: the last row in the order of its year
    // and then its whole date, which is the order of the whole date. The index of the trimmed
    // argument gives that order from the end, and the next year's start bounds where it begins, so
    // the lookup reads a row or two however many the code holds.
    QString sql = QStringLiteral("SELECT [Funcion] FROM [PARAM] WHERE %1 AND substr([Argumento], 1, 4) <= ?")
                      .arg(condicionListaParam());
    QVariantList params = {schema::param::kUIT, ejercicio};
    bool anual = false;
    const int anio = vb::Trim(ejercicio).toInt(&anual);
    if (anual && vb::Trim(ejercicio).size() == 4 && anio < 9999) {
        sql += QStringLiteral(" AND %1 < ?").arg(kClave);
        params << QString::number(anio + 1);
    }
    sql += QStringLiteral(" ORDER BY %1 DESC LIMIT 1").arg(kClave);
    const db::Recordset rs = base.query(sql, params);
    if (rs.empty())
        return {};
    return ValorParam(rs.text(0, 0));
}

} // namespace app
