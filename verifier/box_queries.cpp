/*
 * Supplies two values per return and box: the box's stored value, and the sum of one detail column
 * over the rows for that box. returnKeyOf turns a cut Argument into the ReturnKey that both
 * lookups take. Every failure is thrown as CheckError: a table or column missing from the schema,
 * or text that is not a number.
 */
#include "verifier/box_queries.h"

#include "app/stored_boxes.h"
#include "platform/db/cursor.h"
#include "platform/text/amount_sum.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "schema/schema.h"

#include <optional>

namespace verifier {
namespace {

// Throws rather than returning null, so callers keep the reference unchecked.
const schema::Table& tableNamed(const QString& name) {
    const schema::Table* table = schema::findTable(name);
    if (table == nullptr)
        throw CheckError(QStringLiteral("la tabla %1 no está definida").arg(name));
    return *table;
}

// The column's name as the schema spells it, ready for the statement's text.
QString columnOf(const schema::Table& table, const QString& name) {
    const schema::Column* column = table.column(name);
    if (column == nullptr)
        throw CheckError(QStringLiteral("la tabla %1 no tiene la columna %2").arg(table.name, name));
    return schema::quoted(column->name);
}

// The conditions shared by the box row and the detail rows: the return's key and the box, in the
// order of the tables' keys, which serve them. The stored keys are trimmed, as the taxpayer is.
QString returnConditions(const schema::Table& table) {
    return QStringLiteral("%1 = ? AND %2 = ? AND %3 = ? AND %4 = ? AND %5 = ?")
        .arg(columnOf(table, QStringLiteral("tip_doc_d")), columnOf(table, QStringLiteral("doc_id_d")),
             columnOf(table, QStringLiteral("periodo")), columnOf(table, QStringLiteral("formulario")),
             columnOf(table, QStringLiteral("casilla")));
}

// Must follow the placeholder order of returnConditions. The periodo column is bound to the key's
// year, not to the six-character period.
QVariantList returnParameters(const ReturnKey& key, const QString& box) {
    return {key.documentType, key.taxpayer, key.year, key.form, box};
}

} // namespace

CheckError::CheckError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}

ReturnKey returnKeyOf(const companion::Argument& argument) {
    const std::optional<vb::Decimal> type = vb::parseNumber(argument.documentType);
    // The type must be whole: "04" parses to 4 and passes, while "4.5" rounds to a different value
    // and is rejected.
    if (!type || type->round(0) != *type)
        throw CheckError(QStringLiteral("el tipo de documento \"%1\" del argumento no es un número")
                             .arg(argument.documentType));
    // The taxpayer is trimmed to match the stored keys. The year is the first four characters of
    // the period field.
    return {type->toInt64(), argument.trimmedTaxpayer(), argument.year, argument.form};
}

vb::Decimal numberOf(const QString& value, const QString& what) {
    const std::optional<vb::Decimal> number = vb::parseNumber(value);
    if (!number)
        throw CheckError(QStringLiteral("%1 \"%2\" no es un número").arg(what, value));
    return *number;
}

QString ValorCasilla(const db::Database& database, const QString& box, const ReturnKey& key) {
    app::CasillasDe casillas;
    casillas.tipDoc = static_cast<int>(key.documentType);
    casillas.ruc = key.taxpayer;
    casillas.periodo = key.year;
    casillas.formulario = key.form;
    const QVariant value = app::ValorGuardado(database, casillas, box);
    // A null stored value comes back as a null QString.
    return value.isNull() ? QString() : value.toString();
}

vb::Decimal SumaDetalle(const db::Database& database, const Comparison& comparison, const ReturnKey& key) {
    const schema::Table& table = tableNamed(QString::fromLatin1(comparison.table));
    const QString column = QString::fromLatin1(comparison.column);
    vb::AmountSum sum;
    // Table and column names are checked against the schema and quoted into the text. The key and
    // the box go in as bound parameters.
    db::Cursor rows(database,
                    QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                        .arg(columnOf(table, column), schema::quoted(table.name), returnConditions(table)),
                    returnParameters(key, QString::fromLatin1(comparison.box)));
    while (rows.next()) {
        const std::string_view amount = rows.text(0);
        // Each row's text is handed to AmountSum unparsed. The first amount it cannot read stops
        // the sum, and the error names the table, the column and the raw text.
        if (!sum.add(amount))
            throw CheckError(
                QStringLiteral("el importe de %1.%2 \"%3\" no es un número")
                    .arg(table.name, column,
                         QString::fromUtf8(amount.data(), static_cast<qsizetype>(amount.size()))));
    }
    return sum.total();
}

} // namespace verifier
