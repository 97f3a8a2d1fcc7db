#include "schema/return_key.h"

namespace schema {

QString ejercicio() {
    return QString::number(kEjercicio);
}

QDate inicioEjercicio() {
    return {kEjercicio, 1, 1};
}

QDate finEjercicio() {
    return {kEjercicio, 12, 31};
}

QString formulario() {
    return QStringLiteral("7724");
}

QString ReturnKey::condition(QStringView alias) const {
    const QString prefix = alias.isEmpty() ? QString() : alias.toString() + QLatin1Char('.');
    const auto mark = [&prefix](const char* column) {
        return prefix + QLatin1Char('[') + QLatin1String(column) + QStringLiteral("] = ?");
    };
    QString sql = mark("TIP_DOC_D") + QStringLiteral(" AND ") + mark("DOC_ID_D") + QStringLiteral(" AND ") +
                  mark("PERIODO") + QStringLiteral(" AND ") + mark("FORMULARIO");
    if (semana)
        sql += QStringLiteral(" AND ") + mark("SEMANA");
    if (correl)
        sql += QStringLiteral(" AND ") + mark("CORREL");
    return sql;
}

QVariantList ReturnKey::values() const {
    QVariantList out{tipDoc, ruc, periodo, formulario};
    if (semana)
        out << *semana;
    if (correl)
        out << *correl;
    return out;
}

} // namespace schema
