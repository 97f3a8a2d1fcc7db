/*
 * Reads values from a snapshot by row and by column position or name. Names go through columnIndex
 * without letter case, and a bad row throws std::out_of_range from the vector's at().
 */
#include "platform/db/recordset.h"

#include <stdexcept>

namespace db {

Recordset::Recordset(QStringList columns, std::vector<QVariantList> rows)
    : columns_(std::move(columns)), rows_(std::move(rows)) {}

int Recordset::columnIndex(const QString& name) const {
    for (qsizetype i = 0; i < columns_.size(); ++i) {
        // The first match wins, so two columns whose names differ only in case resolve to the
        // earlier one.
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

const QVariant& Recordset::value(int r, int column) const {
    return rows_.at(static_cast<std::size_t>(r)).at(column);
}

const QVariant& Recordset::value(int r, const QString& column) const {
    const int i = columnIndex(column);
    if (i < 0)
        throw std::out_of_range("no column " + column.toStdString());
    return value(r, i);
}

QString Recordset::text(int r, const QString& column) const {
    const QVariant& v = value(r, column);
    return v.isNull() ? QString() : v.toString();
}

QString Recordset::text(int r, int column) const {
    const QVariant& v = value(r, column);
    return v.isNull() ? QString() : v.toString();
}

} // namespace db
