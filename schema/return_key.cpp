/*
 * Holds the module's fixed fiscal year, form number and version, and turns a ReturnKey into an SQL
 * condition plus its bound values, in matching order.
 */
#include "schema/return_key.h"

namespace schema {

QString ejercicio() {
    return QString::number(kEjercicio);
}

QDate inicioEjercicio() {
    return {kEjercicio, 1, 1};
}

QDate finEjercicio() {
    // kEjercicio always gives a four-digit text, so the optional holds a date: "2009" gives
    // 2009-12-31.
    return *finEjercicio(ejercicio());
}

std::optional<QDate> finEjercicio(QStringView periodo) {
    // Only trailing blanks are dropped: "2009  " is accepted, but " 2009" fails the four-digit
    // test.
    while (!periodo.isEmpty() && periodo.back().isSpace())
        periodo.chop(1);
    bool digits = periodo.size() == 4;
    for (const QChar c : periodo)
        digits = digits && c >= u'0' && c <= u'9';
    // The text "0000" passes the digit test, but QDate has no year 0, so the date is invalid and
    // the function returns nullopt.
    const QDate last = digits ? QDate(periodo.toInt(), 12, 31) : QDate();
    return last.isValid() ? std::optional(last) : std::nullopt;
}

QString formulario() {
    return QStringLiteral("7724");
}

QString version() {
    return QStringLiteral("1.0");
}

QString ReturnKey::condition(QStringView alias) const {
    // Written in one text: every read of a return's rows asks for it.
    QString sql;
    sql.reserve(192);
    // Puts " AND " before every mark except the first.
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
    // The values follow the same order as condition()'s marks, so they can be bound one by one.
    QVariantList out{tipDoc, ruc, periodo, formulario};
    if (semana)
        out << *semana;
    if (correl)
        out << *correl;
    return out;
}

} // namespace schema
