/*
 * Shows a query's rows in a table view through a RecordsetModel member and keeps one current row.
 * bind runs the query and keeps the database, SQL and parameters so that requery can run it again.
 * Both refill the model, call widenColumns and then pick the current row through setCurrentRow.
 * Column settings live in the model's GridColumn list and are laid out by applyColumnLayout, while
 * value, text and displayText read the current row from the model.
 */
#include "platform/ui/bound_grid.h"

#include "platform/db/database.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <stdexcept>
#include <string>

namespace ui {

BoundGrid::BoundGrid(QWidget* parent) : QTableView(parent) {
    setModel(&model_);
    setUpRowGrid(*this);
    // A double click on empty space gives an invalid index and no signal.
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit doubleClick();
    });
}

void BoundGrid::setColumns(std::vector<GridColumn> columns) {
    model_.setColumns(std::move(columns));
    applyColumnLayout();
}

void BoundGrid::applyColumnLayout() {
    const std::vector<GridColumn>& columns = model_.columns();
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const GridColumn& column = columns[static_cast<std::size_t>(i)];
        // A width of 0 for a visible column leaves its size to widenColumns below; a hidden column
        // without a width of its own keeps the width it had.
        setColumnHidden(i, !column.visible);
        // A column without a width of its own takes what it shows, no more.
        if (column.widthTwips > 0)
            setColumnWidth(i, twips(column.widthTwips));
        else if (column.visible)
            setColumnWidth(i, 0);
    }
    widenColumns(*this);
}

void BoundGrid::setColumnCaption(int column, const QString& caption) {
    model_.setCaption(column, caption);
}

void BoundGrid::setColumnWidthTwips(int column, int width) {
    setColumnWidth(column, twips(width));
}

void BoundGrid::setColumnDisplay(int column, DisplayText display) {
    model_.setDisplay(column, std::move(display));
}

void BoundGrid::bind(db::Database& database, const QString& sql, const QVariantList& params) {
    // The query runs first, so when it throws, database_, sql_, params_ and the model stay as they
    // were.
    db::Recordset rows = database.query(sql, params);
    database_ = &database;
    sql_ = sql;
    params_ = params;
    model_.setRecordset(std::move(rows));
    widenColumns(*this);
    setCurrentRow(model_.rowCount() > 0 ? 0 : -1);
}

void BoundGrid::requery() {
    if (database_ == nullptr)
        return;
    const int before = currentRow();
    model_.setRecordset(database_->query(sql_, params_));
    widenColumns(*this);
    const int count = model_.rowCount();
    // The old position is clamped to the new rows: row 7 with 5 rows left becomes 4, no current
    // row before becomes row 0, and no rows gives -1.
    setCurrentRow(count == 0 ? -1 : std::min(std::max(before, 0), count - 1));
}

int BoundGrid::currentRow() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

void BoundGrid::setCurrentRow(int row) {
    if (row < -1 || row >= model_.rowCount())
        throw std::out_of_range("grid row " + std::to_string(row) + " of " +
                                std::to_string(model_.rowCount()));
    if (row == -1) {
        setCurrentIndex({});
        return;
    }
    // The current cell keeps its column; the first shown column on a fresh grid.
    int column = currentIndex().isValid() ? currentIndex().column() : 0;
    // Hidden columns are skipped to the right, but the search stops at the last column even when
    // that column is hidden.
    while (column < model_.columnCount() - 1 && isColumnHidden(column))
        ++column;
    setCurrentIndex(model_.index(row, column));
}

QVariant BoundGrid::value(int column) const {
    // currentRow gives -1 when no row is current, and that number goes to the model as it is.
    return model_.stored(currentRow(), column);
}

QString BoundGrid::text(int column) const {
    return storedText(value(column));
}

QString BoundGrid::displayText(int column) const {
    return model_.displayText(currentRow(), column);
}

void BoundGrid::keyPressEvent(QKeyEvent* event) {
    // A filter that returns false consumes the key, so the view never sees it; without a filter,
    // every key reaches the view.
    if (keyDown_ && !keyDown_(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace ui
