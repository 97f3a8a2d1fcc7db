/*
 * Grids of whole rows over a TableSource. TableModel asks the source for its row count and each
 * cell's text, and turns every refresh into row insertions or removals plus a dataChanged over all
 * cells. TableGrid owns such a model, mutes its currentRowChanged signal while a refresh runs, and
 * then sizes the columns to what they show. The free helpers set up, widen and size any
 * QTableView.
 */
#include "platform/ui/table_grid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <algorithm>

namespace ui {

void setUpRowGrid(QTableView& view) {
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setTabKeyNavigation(false);
}

void widenColumns(QTableView& view) {
    for (int c = 0; c < view.horizontalHeader()->count(); ++c) {
        if (view.isColumnHidden(c))
            continue;
        const int set = view.columnWidth(c);
        // The heading's and the cells' width, never below the width the form set.
        view.resizeColumnToContents(c);
        // Example: a column the form set to 80 whose contents need 50 stays at 80; one whose
        // contents need 120 becomes 120.
        view.setColumnWidth(c, std::max(set, view.columnWidth(c)));
    }
}

void keepRowsVisible(QTableView& view, int rows) {
    const int frame = 2 * view.frameWidth();
    // The heading's height, `rows` rows at the default row height, the frame on both sides, and a
    // horizontal scroll bar's height, so the rows still show once that bar appears.
    view.setMinimumHeight(view.horizontalHeader()->sizeHint().height() +
                          rows * view.verticalHeader()->defaultSectionSize() + frame +
                          view.horizontalScrollBar()->sizeHint().height());
}

TableModel::TableModel(QObject* parent) : QAbstractTableModel(parent) {}

void TableModel::setCaptions(QStringList captions) {
    beginResetModel();
    captions_ = std::move(captions);
    endResetModel();
}

void TableModel::setCaption(int column, const QString& caption) {
    // `column` must be an existing caption index; the column count does not change, so only the
    // header is told.
    captions_[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void TableModel::setSource(TableSource source) {
    source_ = std::move(source);
    refresh();
}

void TableModel::refresh() {
    // With no rowCount function the model shows no rows. Example: 5 rows shown and the source now
    // has 3, so rows 3 to 4 are removed.
    const int after = source_.rowCount ? source_.rowCount() : 0;
    if (after < rows_) {
        beginRemoveRows({}, after, rows_ - 1);
        rows_ = after;
        endRemoveRows();
    } else if (after > rows_) {
        beginInsertRows({}, rows_, after - 1);
        rows_ = after;
        endInsertRows();
    }
    // Rows that were kept may hold other text now, so every cell is reported changed.
    if (rows_ > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

int TableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(captions_.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || !source_.text)
        return {};
    return source_.text(index.row(), index.column());
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return captions_.at(section);
}

TableGrid::TableGrid(QWidget* parent) : QTableView(parent) {
    setModel(&model_);
    setUpRowGrid(*this);
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit doubleClick();
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // quiet_ is set only inside refresh, so current-row moves caused by rows being
                // removed or inserted are not reported.
                if (!quiet_ && current.isValid())
                    emit currentRowChanged(current.row());
            });
}

void TableGrid::refresh() {
    // The earlier value is restored rather than cleared, so a refresh nested in a quiet one leaves
    // the outer one quiet.
    const bool wasQuiet = quiet_;
    quiet_ = true;
    model_.refresh();
    quiet_ = wasQuiet;
    // A heading is read whole: no column is narrower than its caption or its widest cell.
    resizeColumnsToContents();
}

QString TableGrid::text(int row, int column) const {
    return model_.index(row, column).data().toString();
}

int TableGrid::currentRow() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

void TableGrid::setCurrentRow(int row) {
    if (row < 0 || row >= rowCount()) {
        setCurrentIndex({});
        return;
    }
    // The first shown column, so that the row is selected where the user sees it.
    int column = 0;
    // Stops at the last column even when it is hidden too, so a valid index is made even if every
    // column is hidden.
    while (column < model_.columnCount() - 1 && isColumnHidden(column))
        ++column;
    setCurrentIndex(model_.index(row, column));
}

} // namespace ui
