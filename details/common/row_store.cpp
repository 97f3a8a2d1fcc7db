/*
 * Builds parameterized SQL for keyed rows of the working tables and runs the detail forms' save.
 * condicion and valores turn a key into a WHERE clause and its bound values in matching order, and
 * every insert, update, count and delete goes through them. grabaFila checks a new row for
 * duplicates, then inserts it or updates the stored row, and shows the outcome. aceptaDetalle
 * turns that outcome into what the form does next: stay, clear its inputs or close. Text key
 * values are right-trimmed before binding, so lookups match the trimmed stored keys.
 */
#include "details/common/row_store.h"

#include "app/messages.h"
#include "details/common/amounts.h"
#include "details/common/messages.h"
#include "platform/db/database.h"
#include "platform/text/vb_string.h"

namespace details {

// Writes one "[column] = ?" per key column, joined with AND, for example {casilla, per_tri} gives
// "[casilla] = ? AND [per_tri] = ?". Values are never put into the text; valores supplies them in
// the same order.
QString condicion(const Columns& key) {
    QStringList parts;
    // Texts compare without letter case, the columns' own rule.
    for (const auto& item : key)
        parts << QStringLiteral("[%1] = ?").arg(item.first);
    return parts.join(QStringLiteral(" AND "));
}

namespace {

// A string loses its trailing blanks ("0045  " becomes "0045"); a value of any other type passes
// unchanged.
QVariant claveGuardada(const QVariant& value) {
    return value.typeId() == QMetaType::QString ? QVariant(vb::RTrim(value.toString())) : value;
}

} // namespace

// The order follows the key, so the n-th value binds the n-th placeholder that condicion writes.
QVariantList valores(const Columns& key) {
    QVariantList out;
    for (const auto& [column, value] : key)
        out << claveGuardada(value);
    return out;
}

namespace {

// Key columns come first, trimmed as condicion's lookups expect, then the data columns as given;
// db::placeholders writes one "?" per value.
void inserta(db::Database& base, const RowWrite& row) {
    QStringList names;
    QVariantList values;
    for (const auto& [column, value] : row.key) {
        names << QStringLiteral("[%1]").arg(column);
        values << claveGuardada(value);
    }
    for (const auto& [column, value] : row.data) {
        names << QStringLiteral("[%1]").arg(column);
        values << value;
    }
    base.execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                     .arg(row.table, names.join(QStringLiteral(", ")), db::placeholders(values.size())),
                 values, db::OnRowError::FailWhole);
}

// The SET values are bound before the key values because the SET clause comes before the WHERE
// clause in the statement text.
void actualiza(db::Database& base, const RowWrite& row) {
    QStringList sets;
    QVariantList values;
    for (const auto& [column, value] : row.data) {
        sets << QStringLiteral("[%1] = ?").arg(column);
        values << value;
    }
    values << valores(row.key);
    const int changed = base.execute(QStringLiteral("UPDATE [%1] SET %2 WHERE %3")
                                         .arg(row.table, sets.join(QStringLiteral(", ")), condicion(row.key)),
                                     values, db::OnRowError::FailWhole);
    // No row matched the key, so the stored row is gone; the DbError raised here is caught by
    // grabaFila, which reports it and returns Fallo.
    if (changed == 0)
        throw db::DbError(db::errc::RecordDeleted, QStringLiteral("no row to update in %1").arg(row.table));
}

} // namespace

Columns clavePago(const DetailContext& context, const QString& periodo, const QString& formulario,
                  const QString& orden) {
    // In Modifica mode the key is read from the chosen row itself, so the update reaches that row
    // even when the user has edited the period, form or order fields.
    if (context.modo == Modo::Modifica && context.fila) {
        Columns key;
        for (const char* column : {"casilla", "per_tri", "num_for", "num_ord"})
            key.emplace_back(QString::fromLatin1(column),
                             storedText(*context.fila, QString::fromLatin1(column)));
        return key;
    }
    return {{"casilla", context.casilla},
            {"per_tri", periodoAlmacenado(periodo)},
            {"num_for", vb::Trim(formulario)},
            {"num_ord", vb::Trim(orden)}};
}

Grabado grabaFila(db::Database& base, Modo modo, const RowWrite& row, const QString& caption,
                  const QString& duplicateMessage) {
    try {
        // The duplicate check runs only for a new row, and it uses duplicateKey, which may differ
        // from the key the row is written with.
        if (modo == Modo::Nuevo) {
            const QVariant count = base.scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE %2")
                                                   .arg(row.table, condicion(row.duplicateKey)),
                                               valores(row.duplicateKey));
            if (count.toInt() > 0) {
                app::MensajeError(duplicateMessage, caption);
                return Grabado::Duplicado;
            }
        }
        if (modo == Modo::Nuevo)
            inserta(base, row);
        else
            actualiza(base, row);
    } catch (const db::DbError& e) {
        app::MensajeErrorDatos(e);
        return Grabado::Fallo;
    }
    app::MensajeInfo(details::kGrabadoConExito, caption);
    return Grabado::Si;
}

bool eliminaFila(db::Database& base, const QString& table, const Columns& key) {
    return app::EjecutaSentencia(base, QStringLiteral("DELETE FROM [%1] WHERE %2").arg(table, condicion(key)),
                                 valores(key));
}

} // namespace details

namespace details {

// An invalid entry returns Rechazado without calling graba. Duplicado also keeps the inputs for
// correction, and Fallo closes the form. On success the list is reloaded when a callback is set; a
// new row then clears the inputs for the next entry, and a modification closes the form.
Resultado aceptaDetalle(const DetailContext& context, bool valido, const std::function<Grabado()>& graba,
                        const std::function<void()>& limpia) {
    if (!valido)
        return Resultado::Rechazado;
    switch (graba()) {
    case Grabado::Duplicado:
        return Resultado::Rechazado;
    case Grabado::Fallo:
        return Resultado::Cerrar;
    case Grabado::Si:
        break;
    }
    if (context.recargaLista)
        context.recargaLista();
    if (context.modo == Modo::Nuevo) {
        limpia();
        return Resultado::Grabado;
    }
    return Resultado::Cerrar;
}

} // namespace details
