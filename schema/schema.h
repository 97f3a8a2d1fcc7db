#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Table layouts as data: the one description from which the installer, the demo
// database, the copies between table families, the control value and the tests
// all build their tables.
namespace schema {

enum class ColumnType { Byte, Integer, Long, Double, Date, Text };

struct Column {
    QString name;
    ColumnType type = ColumnType::Text;
    int size = 0;                 // characters, for Text
    bool allowZeroLength = false; // whether a Text column accepts ""
};

// Which blanks around a stored key its lookups pass over.
enum class Blanks {
    Kept,
    Trailing, // indexed as "rtrim(col) COLLATE NOCASE" (db::trimmedKey)
    Both,     // indexed as "trim(col) COLLATE NOCASE" (db::blankFreeKey)
};

// A secondary index. A column of a key that may carry blanks is indexed as the expression its
// lookups compare; any other column as it is.
struct IndexColumn {
    QString name;
    Blanks blanks = Blanks::Kept;
};

struct Index {
    QString name;
    std::vector<IndexColumn> columns;
};

struct Table {
    QString name;
    std::vector<Column> columns; // in the stored order
    QStringList key;             // key columns, in order
    QString keyName;             // name of the key constraint
    int controlColumns = 0;      // leading columns summed as numbers by the control value; 0 = none
    std::vector<Index> indexes;  // besides the key

    int columnIndex(const QString& column) const; // -1 when absent; case-insensitive
    const Column* column(const QString& column) const;
};

// The family's shared tables (taxpayers, users, parameters, headers and box rows, ...).
const std::vector<Table>& familyTables();
// The module's 51 tables, in the order of creation.
const std::vector<Table>& moduleTables();
// One family of the return's detail records: the definitive table, the working table the forms
// edit and, where a sending keeps its rows, the history table. The data columns stand in the same
// order in all three (the copies between them go by position): after the return's key in the
// definitive table, after the key and the sending's Correl in the history table, from the first
// position in the working table.
struct DetailFamily {
    QString definitive;
    QString working;
    QString history;        // "" when sendings keep no rows of the family
    int dataColumns = 0;    // 0: the return's key alone (the import marker)
    int controlColumns = 0; // leading columns of a definitive row that its control value sums
    bool sentOnly = false;  // an older layout no form enters: shown for sent returns, never saved
};
// The module's families, in the order of creation.
const std::vector<DetailFamily>& detailFamilies();

// Looks a table up in both lists, without letter case.
const Table* findTable(const QString& name);

// The declared type of a column, as stored in the database catalogue ("TEXT(15)", "BYTE", ...).
QString declaredType(const Column& column);
// CREATE TABLE with the key in place under its constraint name and the column rules
// (sizes, ranges, zero-length) as named checks.
QString createTableSql(const Table& table);
// CREATE INDEX IF NOT EXISTS: an index the database may already hold.
QString createIndexSql(const Table& table, const Index& index);
// The identifier quoted for SQL text.
QString quoted(const QString& identifier);

} // namespace schema
