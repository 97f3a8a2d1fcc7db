/*
 * Provides the date-only Clock handed down to the forms and the readers of a stored row's values.
 * Column lookup ignores letter case, and restauraIdentificacion fills a payment detail's period,
 * form, order and date from one stored row.
 */
#include "details/common/context.h"

#include "details/common/amounts.h"
#include "platform/text/vb_string.h"

namespace details {

Clock hoySegun(vb::Clock reloj) {
    // Each call reads the session clock anew, so "today" follows the clock rather than being fixed
    // when the form opened.
    return [reloj = std::move(reloj)] { return reloj().date(); };
}

QString storedText(const StoredRow& row, const QString& column) {
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        // First case-insensitive match wins; both a null value and a missing column read as the
        // empty string.
        if (it.key().compare(column, Qt::CaseInsensitive) == 0)
            return it.value().isNull() ? QString() : it.value().toString();
    }
    return {};
}

QString restauraIdentificacion(const StoredRow& row, QStringList& formularios, QString& periodo,
                               QString& orden, QString& fecha) {
    periodo = periodoMostrado(storedText(row, QStringLiteral("per_tri")));
    const QString formulario = storedText(row, QStringLiteral("num_for"));
    // A stored form not in the offered list is appended so the combo can still select it.
    if (!formularios.contains(vb::Trim(formulario)))
        formularios.append(formulario);
    orden = storedText(row, QStringLiteral("num_ord"));
    fecha = fechaMostrada(row.value(QStringLiteral("fec_pago")));
    // A row with no readable date shows the empty date mask rather than a blank box.
    if (fecha.isEmpty())
        fecha = kFechaVacia;
    return vb::Trim(formulario);
}

} // namespace details
