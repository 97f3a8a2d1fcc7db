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
    // Written in one text: every read of a return's rows asks for it.
    QString sql;
    sql.reserve(192);
    const auto mark = [&](const char* column) {
        if (!sql.isEmpty())
            sql += QLatin1String(" AND ");
        if (!alias.isEmpty())
            sql.append(alias).append(u'.');
        sql.append(u'[').append(QLatin1String(column)).append(QLatin1String("] = ?"));
    };
    for (const char* column : {"TIP_DOC_D", "DOC_ID_D", "PERIODO", "FORMULARIO"})
        mark(column);
    if (semana)
        mark("SEMANA");
    if (correl)
        mark("CORREL");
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
