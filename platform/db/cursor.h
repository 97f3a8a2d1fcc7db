#pragma once

#include "platform/db/statements.h"

#include <QString>
#include <QVariantList>
#include <span>
#include <string_view>
#include <vector>

namespace db {

class Database;

// A query's rows read one at a time, each column's text in place as the engine holds it: no copy
// and no value object per row, for reads whose cost must follow the engine's own (a sum over many
// rows). The statement is lent to it alone, so other statements may run while it is open; it
// holds the read until it is destroyed.
class Cursor {
public:
    // Prepares and binds; throws DbError.
    Cursor(const Database& database, const QString& sql, const QVariantList& params = {});
    // The values bound as they stand, texts lent until the constructor returns.
    Cursor(const Database& database, const QString& sql, std::span<const Value> params);
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // Steps to the next row; false after the last. Throws DbError when the engine fails.
    bool next();
    bool isNull(int column) const;
    // A floating-point value, whose text() the engine writes otherwise than textOf() does.
    bool isReal(int column) const;
    // A whole-number value (a row id); 0 for Null.
    qint64 whole(int column) const;
    // The UTF-8 text of a column of the current row, "" for Null; valid until the next step.
    std::string_view text(int column) const;
    // The column's value as the text a Recordset gives of it: "" for Null, a number as Qt writes it.
    QString textOf(int column) const;
    // The same text written into `out`, whose room is used again: a row read column by column
    // makes no text of its own for each value.
    void textInto(int column, QString& out) const;
    // Position of the column without letter case; -1 when the query has none of that name.
    int columnIndex(const QString& name) const;
    // The position of each column named, as columnIndex finds it, the query's names read once.
    std::vector<int> columnIndexes(std::span<const QStringView> names) const;

private:
    sqlite3_value* value(int column) const;

    const Database& database_;
    detail::StatementPool::Lease statement_;
};

} // namespace db
