#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <functional>

namespace ui {

// A grid of whole rows: read-only, one row chosen at a time, Tab leaving it.
void setUpRowGrid(QTableView& view);
// Widens every shown column narrower than its heading or its widest cell; wider columns keep
// their width.
void widenColumns(QTableView& view);
// Keeps room for `rows` whole rows under the heading, however the form's other parts grow.
void keepRowsVisible(QTableView& view, int rows);

// The cells of a read-only table as the one who shows it gives them: a widget-free list hands
// its row count and the text of each cell.
struct TableSource {
    std::function<int()> rowCount;
    std::function<QString(int row, int column)> text;
};

// A table model over a TableSource, one column per caption.
class TableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TableModel(QObject* parent = nullptr);

    void setCaptions(QStringList captions);
    void setCaption(int column, const QString& caption);
    void setSource(TableSource source);
    // Shows the source again. Rows are added or removed rather than the model reset, so that the
    // view keeps what was set on its columns (hidden, widths).
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList captions_;
    TableSource source_;
    int rows_ = 0;
};

// A read-only grid of whole rows over a TableSource: one current row, a double click on a row,
// columns at least as wide as their headings and cells.
class TableGrid : public QTableView {
    Q_OBJECT

public:
    explicit TableGrid(QWidget* parent = nullptr);

    void setCaptions(const QStringList& captions) { model_.setCaptions(captions); }
    void setCaption(int column, const QString& caption) { model_.setCaption(column, caption); }
    void setSource(TableSource source) { model_.setSource(std::move(source)); }
    // Shows the source again and widens the columns to what they show.
    void refresh();

    int rowCount() const { return model_.rowCount(); }
    QString text(int row, int column) const;
    // The current row, -1 for none.
    int currentRow() const;
    // Makes `row` current (-1: none), as the user's move does.
    void setCurrentRow(int row);

signals:
    // A double click on a row (that row is then current).
    void doubleClick();
    // Another row became current (not while the grid shows its source again).
    void currentRowChanged(int row);

private:
    TableModel model_;
    bool quiet_ = false;
};

} // namespace ui
