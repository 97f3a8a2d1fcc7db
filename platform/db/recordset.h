#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {

// A read-only, fully materialised result ("snapshot"): rows deleted while it is
// walked are still visited. Null stays distinct from the empty text.
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList columns, std::vector<QVariantList> rows);

    const QStringList& columns() const { return columns_; }
    int columnCount() const { return static_cast<int>(columns_.size()); }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    bool empty() const { return rows_.empty(); }

    // Column position without letter case; -1 when absent.
    int columnIndex(const QString& name) const;
    const QVariant& value(int row, int column) const;
    // Throws std::out_of_range for an unknown column.
    const QVariant& value(int row, const QString& column) const;
    // The value as text, Null giving "".
    QString text(int row, const QString& column) const;
    QString text(int row, int column) const;
    const QVariantList& row(int row) const { return rows_.at(static_cast<std::size_t>(row)); }

private:
    QStringList columns_;
    std::vector<QVariantList> rows_;
};

} // namespace db
