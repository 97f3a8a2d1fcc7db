/*
 * Copies one sending of a return back from the history tables into the definitive tables.
 * Recuperar opens a transaction and calls RecuperaDeclaracion, which asks before overwriting an
 * existing return, then, for each table TablasDeEnvio accepts, deletes the return's rows and
 * inserts the sending's history rows; RecuperaImporta then sets the import marker from box 554.
 * The transaction is committed only when both finish, so a refusal or a DbError leaves nothing
 * committed.
 */
#include "app/recupera.h"

#include "app/import_marker.h"
#include "app/stored_boxes.h"
#include "platform/text/vb_string.h"
#include "schema/return_key.h"
#include "schema/schema.h"

namespace app {
namespace {

// The sending's return, every week of it.
schema::ReturnKey keyOf(const Envio& e) {
    // Correl is left unset, so this key selects the return's rows whatever the sending; callers
    // add correl where one sending is meant.
    return {.ruc = vb::Trim(e.ruc), .periodo = e.periodo, .formulario = e.formulario};
}

// One of the module's own return tables: known to the schema, carrying the return's key, with a
// history twin. Anything else in envio_t is not trusted as a table name.
const schema::Table* returnTable(const QString& name) {
    const schema::Table* table = schema::findTable(vb::Trim(name));
    // History and temporary tables are refused even when the schema knows them, so neither can
    // become the target of the DELETE and INSERT.
    if (!table || name.startsWith(u'H', Qt::CaseInsensitive) || name.startsWith(u"TMP_", Qt::CaseInsensitive))
        return nullptr;
    // The twin is the schema's name with "H" in front (CAB gives HCAB); without it there is
    // nothing to copy from.
    if (!schema::findTable(u'H' + table->name))
        return nullptr;
    // The DELETE and the history SELECT filter on these key columns, so a table lacking any of
    // them is refused.
    for (const char* column : {"DOC_ID_D", "TIP_DOC_D", "PERIODO", "FORMULARIO"})
        if (table->columnIndex(QString::fromLatin1(column)) < 0)
            return nullptr;
    return table;
}

} // namespace

QStringList TablasDeEnvio(db::Database& database, const QString& formulario, QStringList* rechazadas) {
    QStringList tables;
    database.forEachRow(QStringLiteral("SELECT [tabla_o] FROM [envio_t] WHERE [formulario] = ?"),
                        {vb::Trim(formulario)}, [&](const QVariantList& row) {
                            // A Null tabla_o becomes an empty name and goes through the same check
                            // as any other.
                            const QString name = row.at(0).isNull() ? QString() : row.at(0).toString();
                            if (name.toUpper() == u"CONTROL")
                                return;
                            // The schema's spelling of the name is kept rather than envio_t's
                            // text. A table listed twice is handled twice; the second pass deletes
                            // and inserts the same rows again.
                            if (const schema::Table* table = returnTable(name))
                                tables << table->name;
                            else if (rechazadas)
                                *rechazadas << name;
                        });
    return tables;
}

bool RecuperaDeclaracion(db::Database& database, const Envio& envio,
                         const std::function<bool(const QString& question)>& sobreescribir,
                         QStringList* rechazadas) {
    const schema::ReturnKey key = keyOf(envio);
    // A refusal returns before anything is deleted.
    if (ExisteDeclaracion(database, key) && !sobreescribir(QString::fromUtf16(kSobreescribir)))
        return false;

    // The definitive rows are deleted by the return's key; the history rows are picked by that key
    // plus correl, so only this sending is copied.
    schema::ReturnKey sending = key;
    sending.correl = envio.correl;
    for (const QString& name : TablasDeEnvio(database, envio.formulario, rechazadas)) {
        // Neither lookup can be null here: each name passed returnTable, which required the table
        // and its H twin.
        const schema::Table& target = *schema::findTable(name);
        const schema::Table& history = *schema::findTable(u'H' + name);
        database.execute(QStringLiteral("DELETE FROM ") + schema::quoted(target.name) +
                             QStringLiteral(" WHERE ") + key.condition(),
                         key.values());
        const bool header = target.name.compare(u"CAB", Qt::CaseInsensitive) == 0;
        // Column by column by name: what the definitive table has, from the history row.
        QStringList targetColumns;
        QStringList sourceColumns;
        // History columns without a same-named target column are skipped; target columns missing
        // from history get whatever the INSERT leaves them.
        for (const schema::Column& c : history.columns) {
            if (c.name.compare(u"Correl", Qt::CaseInsensitive) == 0 ||
                (header && c.name.compare(u"CONTROL", Qt::CaseInsensitive) == 0) ||
                target.columnIndex(c.name) < 0)
                continue;
            targetColumns << schema::quoted(target.column(c.name)->name);
            // The recovered header always gets ESTADO 9, whatever the history row held.
            sourceColumns << ((header && c.name.compare(u"ESTADO", Qt::CaseInsensitive) == 0)
                                  ? QStringLiteral("9")
                                  : schema::quoted(c.name));
        }
        database.execute(QStringLiteral("INSERT INTO ") + schema::quoted(target.name) + QStringLiteral(" (") +
                             targetColumns.join(u", ") + QStringLiteral(") SELECT ") +
                             sourceColumns.join(u", ") + QStringLiteral(" FROM ") +
                             schema::quoted(history.name) + QStringLiteral(" WHERE ") + sending.condition(),
                         sending.values());
    }
    return true;
}

void RecuperaImporta(db::Database& database, const Envio& envio) {
    const schema::ReturnKey key = keyOf(envio);
    CasillasDe casillas = key;
    casillas.correl = envio.correl;
    // No stored box gives an invalid QVariant, and a Null or any text other than "1" marks the
    // return as not imported.
    const QVariant valor = ValorGuardado(database, casillas, QStringLiteral("554"));
    MarcaImportada(database, key, valor.isValid() && !valor.isNull() && valor.toString() == u"1");
}

ResultadoRecuperar Recuperar(db::Database& database, const Envio& envio,
                             const std::function<bool(const QString& question)>& sobreescribir) {
    ResultadoRecuperar result;
    try {
        // Only commit keeps the changes; a refusal or a DbError leaves the transaction
        // uncommitted. Names already refused stay in result.rechazadas.
        db::Database::Transaction transaction(database);
        if (RecuperaDeclaracion(database, envio, sobreescribir, &result.rechazadas)) {
            RecuperaImporta(database, envio);
            transaction.commit();
            result.recuperada = true;
        }
    } catch (const db::DbError&) {
        // Every table is back as it was; the message below says that nothing was recovered.
        result.recuperada = false;
    }
    result.mensaje = QString::fromUtf16(result.recuperada ? kRecuperada : kNoRecuperada);
    return result;
}

} // namespace app
