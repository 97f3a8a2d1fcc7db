/*
 * Tests GridList, which maps a grid's buttons by index (0 new, 1 modify, 2 delete) to the
 * callbacks of a DescripcionGrid. FakeGrid builds a list over its own row count and chosen row,
 * presses one button, and notes each dialog opened, each row deleted, each refresh and each run of
 * the final callback. The TrasBoton that comes back tells which row is chosen afterwards and
 * whether "&Nuevo" takes the focus. Messages land on a TestShell set up for each test.
 */
#include "details/income/grids/grid_list.h"
#include "platform/ui/test_shell.h"

#include <gtest/gtest.h>
#include <vector>

namespace details::income::grids {
namespace {

// A grid of `rows` rows, the second chosen; what the list asked of it is noted.
struct FakeGrid {
    int rows = 3;
    int current = 1;
    int rowsAfterDialog = 3; // what the dialog left
    std::vector<GridContext> opened;
    std::vector<QString> deleted;
    int refreshes = 0;
    int finals = 0;

    // The dialog callback notes its context and sets the rows to rowsAfterDialog, as a dialog that
    // added or removed rows would.
    TrasBoton press(int index, bool focusNewWhenEmpty) {
        DescripcionGrid d;
        d.abre = [this](const GridContext& c) {
            opened.push_back(c);
            rows = rowsAfterDialog;
        };
        d.elimina = [this](const StoredRow& row) {
            deleted.push_back(row.value(QStringLiteral("num_ruc")).toString());
        };
        d.enfocaNuevoSinFilas = focusNewWhenEmpty;
        d.alFinal = [this] { ++finals; };
        const GridList list(
            d,
            [this] {
                // Reports the count, the chosen index (-1 when empty) and, when there are rows, a
                // stored row whose num_ruc is "row" plus the chosen index, so current 1 gives
                // "row1".
                FilasGrid f{rows, rows == 0 ? -1 : current, std::nullopt};
                if (rows > 0)
                    f.elegida = StoredRow{{QStringLiteral("num_ruc"), QStringLiteral("row%1").arg(current)}};
                return f;
            },
            [this] { ++refreshes; }, QStringLiteral("Formulario 7724"));
        return list.pulsa(index, {});
    }
};

class GridListTest : public ::testing::Test {
protected:
    ui::TestShell shell;
    // Declared after the shell, so it is built after it and destroyed before it.
    ui::ScopedShell scoped{shell};
};

// "&Nuevo" opens the dialog in new mode with no row and a refresh callback, refreshes once, leaves
// no row chosen and runs the final callback.
TEST_F(GridListTest, NewOpensTheDialogEmptyAndShowsTheRowsAgain) {
    FakeGrid grid;
    const TrasBoton tras = grid.press(0, false);
    ASSERT_EQ(grid.opened.size(), 1u);
    EXPECT_EQ(grid.opened[0].modo, Modo::Nuevo);
    EXPECT_FALSE(grid.opened[0].fila);
    ASSERT_TRUE(grid.opened[0].refrescaGrid);
    EXPECT_EQ(grid.refreshes, 1);
    EXPECT_FALSE(tras.fila);
    EXPECT_EQ(grid.finals, 1);
}

// "&Modificar" and "&Eliminar" on an empty grid say so and open nothing; only the dividends' grid
// puts the focus on "&Nuevo" after a refused delete. What follows every button still runs.
TEST_F(GridListTest, AnEmptyGridRefusesModifyAndDelete) {
    // Each refusal shows one critical message titled with the list's caption. "&Nuevo" takes the
    // focus only for a refused delete on a grid that asks for it.
    struct Case {
        int index;
        bool focusNew;
        const char* message;
        bool focused;
    };
    for (const Case& c : {Case{1, true, "No existen registros para modificar", false},
                          Case{2, true, "No existen registros para eliminar", true},
                          Case{2, false, "No existen registros para eliminar", false}}) {
        SCOPED_TRACE(c.index);
        shell.clearMessages();
        FakeGrid grid;
        grid.rows = 0;
        const TrasBoton tras = grid.press(c.index, c.focusNew);
        ASSERT_EQ(shell.messages().size(), 1u);
        EXPECT_EQ(shell.messages()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(shell.messages()[0].title, QStringLiteral("Formulario 7724"));
        EXPECT_EQ(shell.messages()[0].icon, ui::Icon::Critical);
        EXPECT_TRUE(grid.opened.empty());
        EXPECT_TRUE(grid.deleted.empty());
        EXPECT_EQ(grid.refreshes, 0);
        EXPECT_EQ(tras.enfocaNuevo, c.focused);
        EXPECT_EQ(grid.finals, 1);
    }
}

// A modification opens the chosen row's stored values and comes back to its position, unless
// the rows now end before it.
TEST_F(GridListTest, ModifyOpensTheChosenRowAndComesBackToIt) {
    // After the dialog, with 3 rows left, index 1 is still a row and is chosen again. With only 1
    // row left, index 1 is past the end and no row is chosen.
    for (const auto& [after, kept] : {std::pair{3, true}, std::pair{1, false}}) {
        FakeGrid grid;
        grid.rowsAfterDialog = after;
        const TrasBoton tras = grid.press(1, false);
        ASSERT_EQ(grid.opened.size(), 1u);
        EXPECT_EQ(grid.opened[0].modo, Modo::Modifica);
        ASSERT_TRUE(grid.opened[0].fila);
        EXPECT_EQ(grid.opened[0].fila->value(QStringLiteral("num_ruc")).toString(), QStringLiteral("row1"));
        EXPECT_EQ(grid.refreshes, 1);
        EXPECT_EQ(tras.fila, kept ? std::optional<int>(1) : std::nullopt) << after;
    }
}

// Delete with current 2 removes "row2", opens no dialog, refreshes once and shows no message.
TEST_F(GridListTest, DeleteRemovesTheChosenRowAndShowsTheRowsAgain) {
    FakeGrid grid;
    grid.current = 2;
    grid.press(2, true);
    EXPECT_EQ(grid.deleted, std::vector<QString>{QStringLiteral("row2")});
    EXPECT_TRUE(grid.opened.empty());
    EXPECT_EQ(grid.refreshes, 1);
    EXPECT_TRUE(shell.messages().empty());
}

} // namespace
} // namespace details::income::grids
