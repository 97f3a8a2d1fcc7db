#pragma once

#include "platform/db/database.h"
#include "schema/schema.h"

#include <QString>
#include <QVariantList>
#include <span>

// The six-digit control value that every header, box and definitive detail row carries in its
// last column, computed over the rest of the row just before it is written.
namespace app {

// The control value of a row of the table, its values in the table's column order (the last, the
// control value itself, takes no part): the last three digits of the sum of the first n columns
// read as numbers, then the last three digits of the sum, over the further columns, of each
// character's code (windows-1252) times its position in its column's text. Each value enters as
// its column type says: a number in decimal notation, a date as "yyyymmdd", a text trimmed, Null
// as the empty text. A row whose size differs from the table's columns: std::invalid_argument.
QString NumeroControl(const schema::Table& table, const QVariantList& row, int n);
// The same over the values of every column but the last, as a copy reads them before the control
// value exists. A count other than the table's columns less one: std::invalid_argument.
QString controlValueOf(const schema::Table& table, std::span<const QVariant> leading, int n);
// With the table's own count of leading numeric columns.
QString NumeroControl(const schema::Table& table, const QVariantList& row);

// Defines on `database` the function `name` that statements call to compute a row's control value
// as they copy it into `table`: its arguments n, then the values of every column of the table but
// the last in order, as the statement reads them; it gives controlValueOf's digits. The table must
// outlive the database's use of it, as the schema's tables do. Called with another count of
// values, the statement fails with std::invalid_argument.
void defineNumeroControl(db::Database& database, const QString& name, const schema::Table& table);

} // namespace app
