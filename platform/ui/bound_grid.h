#pragma once

#include "platform/ui/key_filters.h"
#include "platform/ui/recordset_model.h"

#include <QTableView>
#include <QVariantList>

namespace db {
class Database;
}

namespace ui {

// A read-only grid bound to a query on the open database, row by row as the forms' lists
// expect: columns by position (GridColumn), one current row, and the stored value of a cell
// handed out rather than the text a translation shows. The rows are read whole when bound, so
// the row count is always complete. No column is narrower than its heading or the widest cell it
// shows after a bind or requery: the widths set are the least a column takes.
class BoundGrid : public QTableView {
    Q_OBJECT

public:
    explicit BoundGrid(QWidget* parent = nullptr);

    // Columns in their order; widths, alignment, translations and hidden columns applied. What the
    // form changes afterwards (setColumnHidden, widths, captions) stays through bind and requery.
    void setColumns(std::vector<GridColumn> columns);
    void setColumnCaption(int column, const QString& caption);
    void setColumnWidthTwips(int column, int twips);
    void setColumnDisplay(int column, DisplayText display);

    // Binds the rows of the query (values bound to its "?" marks) on the open database, which
    // outlives every form; the first row becomes current (none when there are no rows). A failing
    // query throws db::DbError and leaves the grid as it was.
    void bind(db::Database& database, const QString& sql, const QVariantList& params = {});
    // Runs the bound query again; the current row keeps its position when it is still inside the
    // rows, else the last row becomes current. Nothing happens before a first bind.
    void requery();

    int rowCount() const { return model_.rowCount(); }
    // The current row's position from 0, -1 when there is none.
    int currentRow() const;
    // Makes row `row` current (-1: none); throws std::out_of_range outside the rows.
    void setCurrentRow(int row);

    // The stored value of a column of the current row; invalid when there is no current row or
    // the query lacks the column's field.
    QVariant value(int column) const;
    // The same as text, Null and no row giving "".
    QString text(int column) const;
    // What the grid shows in that cell.
    QString displayText(int column) const;

    const RecordsetModel& rows() const { return model_; }

    void setKeyDownFilter(KeyDownFilter filter) { keyDown_ = std::move(filter); }

signals:
    // A double click on a row (that row is then current).
    void doubleClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void load(int currentAfter);
    void applyColumnLayout();

    RecordsetModel model_;
    db::Database* database_ = nullptr;
    QString sql_;
    QVariantList params_;
    KeyDownFilter keyDown_;
};

} // namespace ui
