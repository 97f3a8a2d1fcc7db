/*
 * A table model over a db::Recordset, with optional GridColumn definitions that name the field
 * each column shows. setColumns and setRecordset both rebuild fieldOfColumn_ through mapFields, so
 * columns keep pointing at the right fields when the query changes. stored reads the raw value,
 * and displayText passes it through the column's display function. pictureOf matches the value
 * against the column's pictures, and data uses that match to choose between text and icon for each
 * role. Without column definitions, every recordset field is a column, captioned by its name.
 */
#include "platform/ui/recordset_model.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

namespace ui {

namespace {

bool sameValue(const QVariant& stored, const QVariant& item) {
    // Text is compared first. For stored "02" and item 2, the texts "02" and "2" differ, but both
    // parse as 2.0, so they match.
    const QString a = storedText(stored).trimmed();
    const QString b = storedText(item).trimmed();
    if (a == b)
        return true;
    bool aNumber = false;
    bool bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    // Both sides must parse as numbers; text that does not parse matches only through the text
    // comparison.
    return aNumber && bNumber && x == y;
}

QIcon iconOf(CellPicture picture) {
    // Correct shows the style's apply-button icon, and any other picture shows its warning icon.
    const QStyle::StandardPixmap pixmap =
        picture == CellPicture::Correct ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxWarning;
    return QApplication::style()->standardIcon(pixmap);
}

} // namespace

DisplayText translate(ValueList items) {
    // The items are moved into the function. The first item that matches wins, so a later
    // duplicate value is never shown.
    return [items = std::move(items)](const QVariant& stored) {
        for (const auto& [value, text] : items) {
            if (sameValue(stored, value))
                return text;
        }
        return storedText(stored);
    };
}

QString storedText(const QVariant& stored) {
    return stored.isNull() ? QString() : stored.toString();
}

RecordsetModel::RecordsetModel(QObject* parent) : QAbstractTableModel(parent) {}

void RecordsetModel::setColumns(std::vector<GridColumn> columns) {
    // A reset, because the column count, headers and field mapping all change together.
    beginResetModel();
    columns_ = std::move(columns);
    mapFields();
    endResetModel();
}

void RecordsetModel::setCaption(int column, const QString& caption) {
    columns_.at(static_cast<std::size_t>(column)).caption = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void RecordsetModel::setDisplay(int column, DisplayText display) {
    columns_.at(static_cast<std::size_t>(column)).display = std::move(display);
    // An empty model has no range to report, since the last row would be -1.
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::DisplayRole});
}

void RecordsetModel::setRecordset(db::Recordset rows) {
    if (columns_.empty()) {
        // The columns follow the query: they may change with it.
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        return;
    }
    // Rows removed or added rather than a reset, so that the view keeps what the form set on
    // its columns (hidden, widths).
    const int before = rows_.rowCount();
    const int after = rows.rowCount();
    // Going from 5 rows to 3 removes rows 3 to 4; going from 3 to 5 inserts rows 3 to 4. An equal
    // count announces neither.
    if (after < before)
        beginRemoveRows({}, after, before - 1);
    else if (after > before)
        beginInsertRows({}, before, after - 1);
    rows_ = std::move(rows);
    // Remapped inside the begin/end pair, because the new query may place the named fields at
    // other positions.
    mapFields();
    if (after < before)
        endRemoveRows();
    else if (after > before)
        endInsertRows();
    // Rows that stay may hold new values, so every cell is reported changed.
    if (after > 0)
        emit dataChanged(index(0, 0), index(after - 1, columnCount() - 1));
}

void RecordsetModel::mapFields() {
    fieldOfColumn_.clear();
    // One entry per column, in column order, which fieldIndex relies on when it indexes by column.
    for (const GridColumn& column : columns_)
        fieldOfColumn_.push_back(rows_.columnIndex(column.field));
}

int RecordsetModel::fieldIndex(int column) const {
    if (columns_.empty())
        return column < rows_.columnCount() ? column : -1;
    return fieldOfColumn_.at(static_cast<std::size_t>(column));
}

QVariant RecordsetModel::stored(int row, int column) const {
    // This bounds check also keeps fieldIndex's at() within range.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    const int field = fieldIndex(column);
    return field < 0 ? QVariant() : rows_.value(row, field);
}

QString RecordsetModel::displayText(int row, int column) const {
    const QVariant value = stored(row, column);
    if (!columns_.empty() && columns_[static_cast<std::size_t>(column)].display && row >= 0 &&
        row < rowCount())
        return columns_[static_cast<std::size_t>(column)].display(value);
    return storedText(value);
}

const ValuePicture* RecordsetModel::pictureOf(int row, int column) const {
    // Returns at once when the model has no column definitions, the column has no pictures, or the
    // row is outside the data.
    if (columns_.empty() || columns_[static_cast<std::size_t>(column)].pictures.empty() || row < 0 ||
        row >= rowCount())
        return nullptr;
    const QVariant value = stored(row, column);
    // The first picture whose value matches the cell's is the one shown.
    for (const ValuePicture& item : columns_[static_cast<std::size_t>(column)].pictures)
        if (sameValue(value, item.value))
            return &item;
    return nullptr;
}

int RecordsetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.rowCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return columns_.empty() ? rows_.columnCount() : static_cast<int>(columns_.size());
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // A cell shown as a picture gives no text, so only the icon appears.
        return pictureOf(index.row(), index.column()) ? QVariant()
                                                      : QVariant(displayText(index.row(), index.column()));
    case Qt::DecorationRole: {
        const ValuePicture* const shown = pictureOf(index.row(), index.column());
        return shown ? QVariant(iconOf(shown->picture)) : QVariant();
    }
    case Qt::ToolTipRole: {
        const ValuePicture* const shown = pictureOf(index.row(), index.column());
        return shown ? QVariant(shown->meaning) : QVariant();
    }
    case kStoredRole:
        return stored(index.row(), index.column());
    case Qt::TextAlignmentRole:
        if (columns_.empty())
            return {};
        // The column's alignment flags go to the view as an int.
        return columns_[static_cast<std::size_t>(index.column())].alignment.toInt();
    default:
        return {};
    }
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= columnCount())
        return {};
    // Without definitions, the query's field names serve as captions.
    return columns_.empty() ? rows_.columns().at(section)
                            : columns_[static_cast<std::size_t>(section)].caption;
}

} // namespace ui
