/*
 * Tests BoundGrid, a table view bound to an SQL query. Each row keeps the stored column values
 * while each column may format or translate what it displays. Columns are defined by position with
 * caption, width, alignment and visibility, and settings changed later survive a rebinding and a
 * requery. The fixture fills pagadores with three rows for box 107 and one for 108 and binds by
 * box, ordered by document number, so row positions in the tests follow that order. Further tests
 * cover the current row across requery and bind, refusal of bad rows and queries, and mouse and
 * key handling.
 */
#include "platform/db/database.h"
#include "platform/ui/bound_grid.h"
#include "tests/platform/ui/widget_fixture.h"
#include "tests/support/testkit.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <stdexcept>

namespace ui {
namespace {

// A list of payers as the detail lists show them: the type shown by name, the amount with
// separators, a column the query does not return.
class BoundGridTest : public testing_support::WidgetTest {
protected:
    BoundGridTest() {
        db.execute(QStringLiteral("CREATE TABLE pagadores (casilla TEXT, tip_doc_ret INTEGER, "
                                  "num_doc_ret TEXT, mto_total TEXT)"));
        insert("107", 6, "20100066603", "1500.5");
        insert("107", 1, "07654321", "200");
        insert("108", 6, "20100066603", "99");
        insert("107", 99, "0", "0");
        // Each column gives field, caption, width, then optional alignment, display function and
        // visibility. The translation key "06" matches the stored integer 6. The last column names
        // a field the query does not return, so its value is an empty QVariant, and it starts
        // hidden.
        grid.setColumns({
            {QStringLiteral("num_doc_ret"), QStringLiteral("Número de Documento"), 1500},
            {QStringLiteral("mto_total"), QStringLiteral("Ingreso Total"), 1200,
             Qt::AlignRight | Qt::AlignVCenter,
             [](const QVariant& stored) { return QStringLiteral("S/ ") + stored.toString(); }},
            {QStringLiteral("tip_doc_ret"), QStringLiteral("Tipo de documento"), 0, Qt::AlignLeft,
             translate({{1, QStringLiteral("DNI")}, {QStringLiteral("06"), QStringLiteral("RUC")}})},
            {QStringLiteral("movimiento"), QStringLiteral("Movimiento"), 0, Qt::AlignLeft, {}, false},
        });
    }

    // The type is bound as an integer and the rest as text, so tip_doc_ret holds numbers.
    void insert(const char* box, int type, const char* number, const char* amount) {
        db.execute(
            QStringLiteral("INSERT INTO pagadores VALUES (?, ?, ?, ?)"),
            {QString::fromLatin1(box), type, QString::fromLatin1(number), QString::fromLatin1(amount)});
    }

    // Rows sort by document number as text, so for box 107 "0" is row 0, "07654321" row 1 and
    // "20100066603" row 2.
    void bindBox(const char* box) {
        grid.bind(db, QStringLiteral("SELECT * FROM pagadores WHERE casilla = ? ORDER BY num_doc_ret"),
                  {QString::fromLatin1(box)});
    }

    // Declared before db, which is initialised from it; reordering would bind db to a fixture not
    // yet built.
    testkit::FamilyFixture fixture;
    db::Database& db = fixture.database();
    BoundGrid grid;
};

TEST_F(BoundGridTest, HandsOutStoredValuesWhileShowingTranslations) {
    bindBox("107");
    ASSERT_EQ(grid.rowCount(), 3);
    // Binding makes the first row current.
    EXPECT_EQ(grid.currentRow(), 0);
    grid.setCurrentRow(2);
    // Row 2 is the payer with type 6. value() returns what is stored, while displayText() and the
    // model's DisplayRole return the formatted or translated text. The unreturned column is empty
    // in both.
    const struct {
        int column;
        QVariant stored;
        const char* shown;
    } cases[] = {
        {0, QStringLiteral("20100066603"), "20100066603"},
        {1, QStringLiteral("1500.5"), "S/ 1500.5"},
        {2, 6, "RUC"},
        {3, QVariant(), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(grid.value(c.column), c.stored) << c.column;
        EXPECT_EQ(grid.displayText(c.column), QString::fromUtf8(c.shown)) << c.column;
        EXPECT_EQ(grid.rows().data(grid.rows().index(2, c.column), Qt::DisplayRole).toString(),
                  QString::fromUtf8(c.shown))
            << c.column;
    }
    grid.setCurrentRow(0);
    // text() gives the stored value as text: row 0's document number is "0".
    EXPECT_EQ(grid.text(0), QStringLiteral("0"));
    // Type 99 has no entry in the translation list.
    EXPECT_EQ(grid.displayText(2), QStringLiteral("99")) << "a value outside the list shows as it is";
    // Row 1 has type 1, which the list maps to DNI.
    grid.setCurrentRow(1);
    EXPECT_EQ(grid.displayText(2), QStringLiteral("DNI"));
}

TEST_F(BoundGridTest, ColumnsByPositionWithCaptionsWidthsAndHiddenColumns) {
    bindBox("107");
    EXPECT_EQ(grid.rows().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Ingreso Total"));
    grid.setColumnCaption(1, QStringLiteral("Monto Retenido"));
    EXPECT_EQ(grid.rows().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Monto Retenido"));
    // The width set is the least a column takes: its heading reads whole.
    EXPECT_GE(grid.columnWidth(0), 100);
    // It is also never narrower than the header needs for the caption.
    EXPECT_GE(grid.columnWidth(0), grid.horizontalHeader()->sectionSizeHint(0));
    // Hidden because its column was declared with visibility false.
    EXPECT_TRUE(grid.isColumnHidden(3));
    // The alignment given in the column list reaches the model's TextAlignmentRole.
    EXPECT_EQ(grid.rows().data(grid.rows().index(0, 1), Qt::TextAlignmentRole).toInt(),
              (Qt::AlignRight | Qt::AlignVCenter).toInt());

    // What the form sets per box survives a new binding and a requery.
    grid.setColumnHidden(2, true);
    grid.setColumnHidden(3, false);
    grid.setColumnWidthTwips(1, 2335);
    // Rebinding to box 108 and then requerying must keep the hidden flags, width and caption
    // changed above.
    bindBox("108");
    grid.requery();
    EXPECT_TRUE(grid.isColumnHidden(2));
    EXPECT_FALSE(grid.isColumnHidden(3));
    // The width was set in twips and is read back in pixels.
    EXPECT_EQ(grid.columnWidth(1), 155);
    EXPECT_EQ(grid.rows().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Monto Retenido"));
}

TEST_F(BoundGridTest, RequeryKeepsTheRowPositionBindGoesToTheFirst) {
    // After the change, adding a row that sorts after the current one keeps row 1 current.
    // Deleting the current last row of three leaves two rows and makes the new last row, 1,
    // current. Deleting all rows leaves -1.
    const struct {
        const char* name;
        const char* change; // statement run between the binding and the requery
        int currentBefore;
        int rowsAfter;
        int currentAfter;
    } cases[] = {
        {"a row added", "INSERT INTO pagadores VALUES ('107', 1, '1', '5')", 1, 4, 1},
        {"the current row deleted", "DELETE FROM pagadores WHERE num_doc_ret = '20100066603'", 2, 2, 1},
        {"every row deleted", "DELETE FROM pagadores", 2, 0, -1},
    };
    // Each case refills the table with the same three rows for box 107 and binds again, so earlier
    // cases do not affect it.
    for (const auto& c : cases) {
        db.execute(QStringLiteral("DELETE FROM pagadores"));
        insert("107", 6, "20100066603", "1500.5");
        insert("107", 1, "07654321", "200");
        insert("107", 99, "0", "0");
        bindBox("107");
        grid.setCurrentRow(c.currentBefore);
        db.execute(QString::fromLatin1(c.change));
        grid.requery();
        EXPECT_EQ(grid.rowCount(), c.rowsAfter) << c.name;
        EXPECT_EQ(grid.currentRow(), c.currentAfter) << c.name;
    }
    // With no rows, value() gives an empty QVariant and text() an empty string, not an exception.
    EXPECT_EQ(grid.value(0), QVariant()) << "no row";
    EXPECT_EQ(grid.text(0), QString());

    // The last case emptied the table, so these two rows are the whole of box 107.
    insert("107", 6, "20100066603", "1");
    insert("107", 1, "07654321", "2");
    bindBox("107");
    grid.setCurrentRow(1);
    // Binding the same query again still returns to row 0, unlike requery.
    bindBox("107");
    EXPECT_EQ(grid.currentRow(), 0);
}

TEST_F(BoundGridTest, ParametersChooseTheRowsAndBadRowsAreRefused) {
    bindBox("108");
    EXPECT_EQ(grid.rowCount(), 1);
    bindBox("999");
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_EQ(grid.currentRow(), -1);
    // No row matches box 999, so even row 0 is refused.
    EXPECT_THROW(grid.setCurrentRow(0), std::out_of_range);
    bindBox("107");
    // Three rows, so 3 is one past the last row.
    EXPECT_THROW(grid.setCurrentRow(3), std::out_of_range);
    EXPECT_THROW(grid.bind(db, QStringLiteral("SELECT * FROM no_such_table")), db::DbError);
    // The failed bind throws DbError but keeps the previous three rows.
    EXPECT_EQ(grid.rowCount(), 3) << "a failed binding leaves the rows shown";
}

TEST_F(BoundGridTest, DoubleClickOnARowAndKeyFilter) {
    bindBox("107");
    grid.resize(600, 300);
    grid.show();
    int doubleClicks = 0;
    QObject::connect(&grid, &BoundGrid::doubleClick, [&] { ++doubleClicks; });
    // The cell in row 1, column 0; its centre is the click point for all three mouse events.
    const QRect cell = grid.visualRect(grid.rows().index(1, 0));
    QMouseEvent press(QEvent::MouseButtonPress, cell.center(), grid.viewport()->mapToGlobal(cell.center()),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // A press and release come before the double click, as with a real mouse; together they leave
    // row 1 current and emit doubleClick once.
    QApplication::sendEvent(grid.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, cell.center(),
                        grid.viewport()->mapToGlobal(cell.center()), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &release);
    QMouseEvent twice(QEvent::MouseButtonDblClick, cell.center(), grid.viewport()->mapToGlobal(cell.center()),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &twice);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(grid.currentRow(), 1);

    std::vector<int> keys;
    // The filter sees each key before the grid does: returning false for Key_Down cancels it,
    // while true lets Key_Up move to row 0.
    grid.setKeyDownFilter([&](int key, Qt::KeyboardModifiers) {
        keys.push_back(key);
        return key != Qt::Key_Down;
    });
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&grid, &down);
    EXPECT_EQ(grid.currentRow(), 1) << "the key was cancelled";
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(&grid, &up);
    EXPECT_EQ(grid.currentRow(), 0);
    // Both keys reached the filter, including the cancelled one.
    EXPECT_EQ(keys, (std::vector<int>{Qt::Key_Down, Qt::Key_Up}));
}

} // namespace
} // namespace ui
