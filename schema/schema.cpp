/*
 * Turns Table and Column descriptions into SQL text: column types, named checks for size, range
 * and zero length, the primary key and secondary indexes. It also looks up tables and columns by
 * name without regard to letter case.
 */
#include "schema/schema.h"

namespace schema {

int Table::columnIndex(const QString& columnName) const {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // A linear scan that returns the first column whose name matches without regard to letter
        // case.
        if (columns[i].name.compare(columnName, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

const Column* Table::column(const QString& columnName) const {
    const int i = columnIndex(columnName);
    return i < 0 ? nullptr : &columns[static_cast<std::size_t>(i)];
}

const Table* findTable(const QString& name) {
    // The family's tables are searched first, so if a module table shares a name with one of them,
    // the family table is returned.
    for (const auto* list : {&familyTables(), &moduleTables()}) {
        for (const Table& table : *list) {
            if (table.name.compare(name, Qt::CaseInsensitive) == 0)
                return &table;
        }
    }
    return nullptr;
}

QString quoted(const QString& identifier) {
    return QLatin1Char('[') + identifier + QLatin1Char(']');
}

QString declaredType(const Column& column) {
    switch (column.type) {
    case ColumnType::Byte:
        return QStringLiteral("BYTE");
    case ColumnType::Integer:
        // Integer is declared as SHORT, with the 16-bit range that rangeCheck enforces.
        return QStringLiteral("SHORT");
    case ColumnType::Long:
        return QStringLiteral("LONG");
    case ColumnType::Double:
        return QStringLiteral("DOUBLE");
    case ColumnType::Date:
        return QStringLiteral("DATE");
    case ColumnType::Text:
        return QStringLiteral("TEXT(%1)").arg(column.size);
    }
    return {};
}

namespace {

// Ranges of the whole-number types (BYTE 0-255, SHORT and LONG signed); a value outside is refused.
QString rangeCheck(const Column& column) {
    const QString c = quoted(column.name);
    // NULL passes the check; only a value that is present must fall within the range.
    auto between = [&](qint64 low, qint64 high) {
        return QStringLiteral(" CONSTRAINT [rg_%1] CHECK(%2 IS NULL OR (%2 BETWEEN %3 AND %4))")
            .arg(column.name, c)
            .arg(low)
            .arg(high);
    };
    switch (column.type) {
    case ColumnType::Byte:
        return between(0, 255);
    case ColumnType::Integer:
        return between(-32768, 32767);
    case ColumnType::Long:
        return between(-2147483648LL, 2147483647LL);
    // Double and Date get no range check, and Text is handled by columnSql.
    default:
        return {};
    }
}

QString columnSql(const Table& table, const Column& column) {
    const QString c = quoted(column.name);
    QString sql = c + QLatin1Char(' ') + declaredType(column);
    // Key columns are matched by name without regard to letter case, as in columnIndex.
    if (table.key.contains(column.name, Qt::CaseInsensitive))
        sql += QStringLiteral(" NOT NULL");
    if (column.type == ColumnType::Text) {
        // The engine's own NOCASE: keys stay unique without regard to letter case, as the
        // family's lookups expect, and any tool reads the file. Trailing blanks count here: this
        // program stores keys trimmed, and the tables others write are looked up through an
        // index of their trimmed keys (Index).
        sql += QStringLiteral(" COLLATE NOCASE");
        // For example, text("num_RUC", 11) outside the key gives "[num_RUC] TEXT(11) COLLATE
        // NOCASE CONSTRAINT [sz_num_RUC] CHECK(length([num_RUC]) <= 11) CONSTRAINT [zl_num_RUC]
        // CHECK(length([num_RUC]) > 0)".
        sql += QStringLiteral(" CONSTRAINT [sz_%1] CHECK(length(%2) <= %3)")
                   .arg(column.name, c)
                   .arg(column.size);
        // length() rather than <> '': a text of blanks is not the empty text.
        if (!column.allowZeroLength)
            sql += QStringLiteral(" CONSTRAINT [zl_%1] CHECK(length(%2) > 0)").arg(column.name, c);
    } else {
        sql += rangeCheck(column);
    }
    return sql;
}

} // namespace

QString createTableSql(const Table& table) {
    QStringList parts;
    for (const Column& column : table.columns)
        parts << columnSql(table, column);
    // A table with an empty key list gets no PRIMARY KEY clause.
    if (!table.key.isEmpty()) {
        QStringList keyColumns;
        for (const QString& k : table.key)
            keyColumns << quoted(k);
        parts << QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)")
                     .arg(quoted(table.keyName), keyColumns.join(u", "));
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table.name), parts.join(u", "));
}

QString createIndexSql(const Table& table, const Index& index) {
    QStringList columns;
    for (const IndexColumn& column : index.columns) {
        switch (column.blanks) {
        // A Kept column is indexed as stored, under the collation its column was declared with.
        case Blanks::Kept:
            columns << quoted(column.name);
            break;
        case Blanks::Trailing:
            columns << QStringLiteral("rtrim(%1) COLLATE NOCASE").arg(quoted(column.name));
            break;
        case Blanks::Both:
            columns << QStringLiteral("trim(%1) COLLATE NOCASE").arg(quoted(column.name));
            break;
        }
    }
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
        .arg(quoted(index.name), quoted(table.name), columns.join(u", "));
}

} // namespace schema
