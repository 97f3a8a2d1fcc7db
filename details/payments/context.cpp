/*
 * Small helpers of the payment detail context: today's date, the mode's caption, and a column
 * lookup in a stored row.
 */
#include "details/payments/context.h"

namespace details::payments {

QDate systemToday() {
    return QDate::currentDate();
}

QString textoModo(Modo modo) {
    return modo == Modo::Nuevo ? QStringLiteral("NUEVO") : QStringLiteral("MODIFICA");
}

// Matches the column name ignoring case; a missing column and a null value both give an empty
// string.
QString storedText(const StoredRow& row, const QString& column) {
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        if (it.key().compare(column, Qt::CaseInsensitive) == 0)
            return it.value().isNull() ? QString() : it.value().toString();
    }
    return {};
}

} // namespace details::payments
