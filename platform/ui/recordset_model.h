#pragma once

#include "platform/db/recordset.h"
#include "platform/ui/grid_column.h"

#include <QAbstractTableModel>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

namespace ui {

// A value list: each stored value shows as the item's text. A stored value matches an item with
// the same trimmed text or, both being numbers, the same number ("02" matches 2); a value
// that matches none shows as it is.
using ValueList = std::vector<std::pair<QVariant, QString>>;
DisplayText translate(ValueList items);

// The stored value as text: Null as "", other values as Qt writes them.
QString storedText(const QVariant& stored);

// The rows of one query for a grid, with its columns. The display role gives the translated
// text, kStoredRole the value as the query returned it; a value the column shows as a picture
// gives no text but the picture and its meaning as the tool tip.
class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kStoredRole = Qt::UserRole + 1;

    explicit RecordsetModel(QObject* parent = nullptr);

    // Without column definitions every field of the query is a column captioned by its name.
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const { return columns_; }
    void setCaption(int column, const QString& caption);
    void setDisplay(int column, DisplayText display);

    void setRecordset(db::Recordset rows);
    const db::Recordset& recordset() const { return rows_; }

    // Invalid QVariant outside the rows or for a field the query lacks.
    QVariant stored(int row, int column) const;
    QString displayText(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    int fieldIndex(int column) const;
    void mapFields();
    // The picture the cell shows in place of its value, if any.
    const ValuePicture* pictureOf(int row, int column) const;

    std::vector<GridColumn> columns_;
    std::vector<int> fieldOfColumn_; // position in the recordset, -1 when absent
    db::Recordset rows_;
};

} // namespace ui
