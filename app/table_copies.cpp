/*
 * Copies a stored return's detail rows into working tables, and counts and sums rows of schema
 * tables. Every table name goes through requireTable, so statements quote only names from the
 * schema. CopiaATemporal maps a contiguous run of source columns onto the first working columns.
 * For most tables one INSERT…SELECT does the copy. For the two tables that need descriptions, the
 * rows are read and inserted one at a time, with Descriptions caching PARAM lookups and WorkingRow
 * collecting each row's columns.
 */
#include "app/table_copies.h"

#include "app/param_lookups.h"
#include "platform/text/amount_sum.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "platform/ui/shell.h"
#include "schema/param_codes.h"
#include "schema/return_key.h"
#include "schema/schema.h"

#include <QHash>
#include <utility>

namespace app {
namespace {

// Quotes every column in schema order, so positions in the result match positions in
// table.columns; the copy loop relies on this when it reads value(r, first + i).
QString columnList(const schema::Table& table) {
    QStringList names;
    for (const schema::Column& c : table.columns)
        names << schema::quoted(c.name);
    return names.join(u", ");
}

QString textOf(const QVariant& value) {
    return value.isNull() ? QString() : value.toString();
}

// The descriptions that two working tables add to the copied columns, read from PARAM with the
// codes of the source row. One lookup per distinct code: a return may hold many rows.
class Descriptions {
public:
    // Holds references only, so the database and the recordset must outlive the object, as they do
    // inside CopiaATemporal.
    Descriptions(db::Database& base, const db::Recordset& source) : base_(base), source_(source) {}

    // Empty descriptions go in as Null: the description columns refuse the empty text.
    QVariant lookup(int row, const QString& numero, const char* codeColumn, int length) {
        const QString code = textOf(source_.value(row, QString::fromLatin1(codeColumn)));
        // The key joins table number, code and length, so code 12 asked at length 60 and at length
        // 30 makes two separate entries.
        const QString key = numero + QLatin1Char('|') + code + QLatin1Char('|') + QString::number(length);
        auto it = cache_.find(key);
        if (it == cache_.end())
            it = cache_.insert(key, LeeParam(base_, numero, code, length, 1));
        return it->isEmpty() ? QVariant() : QVariant(*it);
    }

    // Surnames and given names joined by single blanks, when the first surname is there.
    std::optional<QString> fullName(int row, const char* paternal, const char* maternal,
                                    const char* given) const {
        const QString first = vb::Trim(textOf(source_.value(row, QString::fromLatin1(paternal))));
        // Without a first surname no name is built, and the caller leaves the target column out of
        // the row.
        if (first.isEmpty())
            return std::nullopt;
        // Blank inner parts are kept: surname X, an empty second surname and given name Y give "X
        // Y", with two blanks.
        return first + QLatin1Char(' ') +
               vb::Trim(textOf(source_.value(row, QString::fromLatin1(maternal)))) + QLatin1Char(' ') +
               vb::Trim(textOf(source_.value(row, QString::fromLatin1(given))));
    }

private:
    db::Database& base_;
    const db::Recordset& source_;
    QHash<QString, QString> cache_;
};

// The working row being written: column names and values, the copied ones first.
struct WorkingRow {
    QStringList columns;
    QVariantList values;

    void set(const QString& column, const QVariant& value) {
        // Matching ignores case, so a description column that is already among the copied columns
        // is overwritten in place instead of being listed twice in the INSERT.
        const qsizetype i = columns.indexOf(column, Qt::CaseInsensitive);
        if (i >= 0) {
            values[i] = value;
        } else {
            columns << column;
            values << value;
        }
    }
};

bool addsDescriptions(const QString& workingTable) {
    return workingTable.compare(u"TMP_F7712EXTRA", Qt::CaseInsensitive) == 0 ||
           workingTable.compare(u"TMP_F7712FIDEI", Qt::CaseInsensitive) == 0;
}

void addDescriptions(const QString& workingTable, Descriptions& d, int row, WorkingRow& out) {
    if (workingTable.compare(u"TMP_F7712EXTRA", Qt::CaseInsensitive) == 0) {
        out.set(QStringLiteral("des_pais"), d.lookup(row, schema::param::kPaises, "ind_pais", 60));
        out.set(QStringLiteral("des_cargo"), d.lookup(row, schema::param::kCargos, "ind_cargo", 30));
        out.set(QStringLiteral("des_operacion"), d.lookup(row, schema::param::kOperaciones, "ind_operacion", 50));
    } else if (workingTable.compare(u"TMP_F7712FIDEI", Qt::CaseInsensitive) == 0) {
        if (const auto name = d.fullName(row, "des_apepat_fde", "des_apemat_fde", "des_nombre_fde"))
            out.set(QStringLiteral("des_razon_fde"), *name);
        if (const auto name = d.fullName(row, "des_apepat_ben", "des_apemat_ben", "des_nombre_ben"))
            out.set(QStringLiteral("des_razon_ben"), *name);
        out.set(QStringLiteral("des_empre_fdu2"), d.lookup(row, schema::param::kEmpresasFideicomiso, "tip_empre_fdu", 40));
        out.set(QStringLiteral("des_doc_ben"), d.lookup(row, schema::param::kTiposDocumento, "tip_doc_ben", 30));
        out.set(QStringLiteral("des_patri_fdei"), d.lookup(row, schema::param::kPatrimoniosFideicomiso, "tip_patri_fdei", 65));
        out.set(QStringLiteral("des_doc_fde"), d.lookup(row, schema::param::kTiposDocumento, "tip_doc_fde", 30));
    }
}

} // namespace

void CopiaATemporal(db::Database& base, const DeclaracionOrigen& origen, const QString& definitiveTable,
                    const QString& historyTable, const QString& workingTable, std::int16_t first,
                    std::int16_t last) {
    const schema::Table& source = requireTable(origen.enviada ? historyTable : definitiveTable);
    const schema::Table& target = requireTable(workingTable);
    // The range is inclusive: first 3 and last 7 copy 5 columns into working columns 0 to 4.
    const int copied = last - first + 1;
    // The range must start at zero or above, be non-empty, end inside the source's columns and fit
    // the working table. Otherwise nothing is read or written, and the ItemNotFound error reaches
    // the caller.
    if (first < 0 || copied < 1 || last >= static_cast<int>(source.columns.size()) ||
        copied > static_cast<int>(target.columns.size()))
        throw db::DbError(db::errc::ItemNotFound, QStringLiteral("Las posiciones %1 a %2 no caben en %3 ni en %4.")
                                             .arg(first)
                                             .arg(last)
                                             .arg(source.name, target.name));

    // Without a correlative, the key selects the definitive table's rows by RUC and period; a sent
    // return adds its correlative to pick one sending from the history table.
    schema::ReturnKey key{.ruc = origen.ruc, .periodo = origen.periodo};
    if (origen.enviada)
        key.correl = origen.correl;
    const QString from =
        QStringLiteral(" FROM ") + schema::quoted(source.name) + QStringLiteral(" WHERE ") + key.condition();
    const QVariantList params = key.values();

    if (!addsDescriptions(target.name)) {
        // One statement: the engine copies the rows itself, all or none.
        QStringList targetColumns;
        QStringList sourceColumns;
        // Working column i receives source column first + i, so the two lists pair up by position.
        for (int i = 0; i < copied; ++i) {
            targetColumns << schema::quoted(target.columns[static_cast<std::size_t>(i)].name);
            sourceColumns << schema::quoted(source.columns[static_cast<std::size_t>(first + i)].name);
        }
        base.execute(
            QStringLiteral("INSERT INTO %1 (%2) SELECT %3")
                    .arg(schema::quoted(target.name), targetColumns.join(u", "), sourceColumns.join(u", ")) +
                from,
            params, db::OnRowError::FailWhole);
        return;
    }

    // Every source column is read, so the code columns the descriptions need are present even when
    // they lie outside first..last.
    const db::Recordset rows = base.query(QStringLiteral("SELECT ") + columnList(source) + from, params);
    // With no rows, it returns before opening a transaction and leaves the working table
    // untouched.
    if (rows.empty())
        return;

    Descriptions descriptions(base, rows);
    // commit is reached only when every row's INSERT has returned; an exception from execute
    // leaves the loop before it.
    db::Database::Transaction transaction(base);
    for (int r = 0; r < rows.rowCount(); ++r) {
        WorkingRow out;
        for (int i = 0; i < copied; ++i) {
            out.columns << target.columns[static_cast<std::size_t>(i)].name;
            out.values << rows.value(r, first + i);
        }
        addDescriptions(target.name, descriptions, r, out);
        QStringList quotedColumns;
        for (const QString& c : std::as_const(out.columns))
            quotedColumns << schema::quoted(c);
        // Each row builds its own column list, so a FIDEI row without a first surname omits
        // des_razon_fde or des_razon_ben from its INSERT.
        base.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(schema::quoted(target.name), quotedColumns.join(u", "),
                              db::placeholders(out.values.size())),
                     out.values, db::OnRowError::FailWhole);
    }
    transaction.commit();
}

// Every DbError is caught here, including an unknown table. It is shown in a message box, and the
// function returns 0 instead of passing the error on.
std::int32_t CuentaRegistros(db::Database& base, const QString& table,
                             const std::optional<QString>& casilla) {
    try {
        const schema::Table& t = requireTable(table);
        QString sql = QStringLiteral("SELECT count(*) FROM ") + schema::quoted(t.name);
        QVariantList params;
        if (casilla) {
            sql += QStringLiteral(" WHERE [casilla] = ?");
            params << *casilla;
        }
        const qlonglong count = base.scalar(sql, params).toLongLong();
        return count > 0 ? static_cast<std::int32_t>(count) : 0;
    } catch (const db::DbError& e) {
        ui::showMessage(QStringLiteral("Error : ") + QString::number(e.number()) +
                            QStringLiteral(" Descripción : ") + e.fullDescription() + QLatin1Char(' '),
                        QStringLiteral("Error"), ui::Icon::Information);
        return 0;
    }
}

// Unlike CuentaRegistros, errors propagate from here: an unknown table, an unknown column
// (TooFewParameters) or an amount that is not a number (DataTypeMismatch).
QString SumaCampo(db::Database& base, const QString& table, const QString& column, const QString& casilla) {
    const schema::Table& t = requireTable(table);
    // The statement uses the column's schema name, not the caller's text.
    const schema::Column* c = t.column(column);
    if (!c)
        throw db::DbError(db::errc::TooFewParameters,
                          QStringLiteral("La tabla '%1' no tiene la columna '%2'.").arg(t.name, column));
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(schema::quoted(c->name), schema::quoted(t.name));
    QVariantList params;
    // A blank or all-space box adds no filter, so every row of the table is summed.
    if (!vb::Trim(casilla).isEmpty()) {
        sql += QStringLiteral(" WHERE [casilla] = ?");
        params << casilla;
    }
    const db::Recordset rs = base.query(sql, params);

    vb::AmountSum sum;
    for (int i = 0; i < rs.rowCount(); ++i) {
        // Amounts are read as text and handed to AmountSum; the first text it refuses stops the
        // sum with an error that quotes the trimmed text.
        const QString text = rs.text(i, 0);
        if (!sum.add(text))
            throw db::DbError(db::errc::DataTypeMismatch, QStringLiteral("El importe '%1' de %2.%3 no es un número.")
                                                 .arg(vb::Trim(text), t.name, c->name));
    }
    // A negative total is reported as "0": amounts 10 and -25 give "0", not "-15".
    return sum.total().isNegative() ? QStringLiteral("0") : vb::CStr(sum.total());
}

// Each public function here calls this before a table name reaches SQL; an unknown name throws
// TableNotFound.
const schema::Table& requireTable(const QString& name) {
    const schema::Table* table = schema::findTable(name);
    if (!table)
        throw db::DbError(db::errc::TableNotFound,
                          QStringLiteral("No se encuentra la tabla o consulta '%1'.").arg(name));
    return *table;
}

} // namespace app
