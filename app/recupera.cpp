#include "app/recupera.h"

#include "app/stored_boxes.h"

#include "platform/text/vb_string.h"
#include "schema/schema.h"

namespace app {
namespace {

QString keyCondition() {
    return QStringLiteral("[TIP_DOC_D] = 6 AND [DOC_ID_D] = ? AND [PERIODO] = ? AND [FORMULARIO] = ?");
}

QVariantList keyValues(const Envio& e) {
    return {vb::Trim(e.ruc), e.periodo, e.formulario};
}

// One of the module's own return tables: known to the schema, carrying the return's key, with a
// history twin. Anything else in envio_t is not trusted as a table name.
const schema::Table* returnTable(const QString& name) {
    const schema::Table* table = schema::findTable(vb::Trim(name));
    if (!table || name.startsWith(u'H', Qt::CaseInsensitive) || name.startsWith(u"TMP_", Qt::CaseInsensitive))
        return nullptr;
    if (!schema::findTable(u'H' + table->name))
        return nullptr;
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
                            const QString name = row.at(0).isNull() ? QString() : row.at(0).toString();
                            if (name.toUpper() == u"CONTROL")
                                return;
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
    const QVariantList key = keyValues(envio);
    const bool exists = database
                            .scalar(QStringLiteral("SELECT 1 FROM [CAB] WHERE ") + keyCondition() +
                                        QStringLiteral(" LIMIT 1"),
                                    key)
                            .isValid();
    if (exists && !sobreescribir(QString::fromUtf16(kSobreescribir)))
        return false;

    for (const QString& name : TablasDeEnvio(database, envio.formulario, rechazadas)) {
        const schema::Table& target = *schema::findTable(name);
        const schema::Table& history = *schema::findTable(u'H' + name);
        database.execute(QStringLiteral("DELETE FROM ") + schema::quoted(target.name) +
                             QStringLiteral(" WHERE ") + keyCondition(),
                         key);
        const bool header = target.name.compare(u"CAB", Qt::CaseInsensitive) == 0;
        // Column by column by name: what the definitive table has, from the history row.
        QStringList targetColumns;
        QStringList sourceColumns;
        for (const schema::Column& c : history.columns) {
            if (c.name.compare(u"Correl", Qt::CaseInsensitive) == 0 ||
                (header && c.name.compare(u"CONTROL", Qt::CaseInsensitive) == 0) ||
                target.columnIndex(c.name) < 0)
                continue;
            targetColumns << schema::quoted(target.column(c.name)->name);
            sourceColumns << ((header && c.name.compare(u"ESTADO", Qt::CaseInsensitive) == 0)
                                  ? QStringLiteral("9")
                                  : schema::quoted(c.name));
        }
        database.execute(QStringLiteral("INSERT INTO ") + schema::quoted(target.name) + QStringLiteral(" (") +
                             targetColumns.join(u", ") + QStringLiteral(") SELECT ") +
                             sourceColumns.join(u", ") + QStringLiteral(" FROM ") +
                             schema::quoted(history.name) + QStringLiteral(" WHERE ") + keyCondition() +
                             QStringLiteral(" AND [CORREL] = ?"),
                         key + QVariantList{envio.correl});
    }
    return true;
}

void RecuperaImporta(db::Database& database, const Envio& envio) {
    const QVariantList key = keyValues(envio);
    database.execute(QStringLiteral("DELETE FROM [F7716IMPORTA] WHERE ") + keyCondition(), key);
    CasillasDe casillas;
    casillas.ruc = vb::Trim(envio.ruc);
    casillas.periodo = envio.periodo;
    casillas.formulario = envio.formulario;
    casillas.correl = envio.correl;
    const QVariant valor = ValorGuardado(database, casillas, QStringLiteral("554"));
    if (valor.isValid() && !valor.isNull() && valor.toString() == u"1")
        database.execute(QStringLiteral("INSERT INTO [F7716IMPORTA] ([tip_doc_d], [doc_id_d], [periodo], "
                                        "[formulario]) VALUES (6, ?, ?, ?)"),
                         key);
}

ResultadoRecuperar Recuperar(db::Database& database, const Envio& envio,
                             const std::function<bool(const QString& question)>& sobreescribir) {
    ResultadoRecuperar result;
    try {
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
