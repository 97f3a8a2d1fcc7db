/*
 * Tests the form-building helpers. FormDialog routes Escape and close through a chosen exit
 * button, and buttonRow names its buttons with an index. fieldRows and textBox build labelled rows
 * of boxes, and fitCapitals widens a box to hold a given count of capitals. TableGrid shows rows
 * read through callbacks, and ComboBox has an option for Enter to move on. Each test builds its
 * widgets, sends events or calls directly, and then checks visibility, focus, sizes and emitted
 * signals.
 */
#include "platform/ui/combo_box.h"
#include "platform/ui/form_dialog.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/text_box.h"
#include "tests/platform/ui/key_input.h"
#include "tests/platform/ui/widget_fixture.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace ui {
namespace {

class FormBuilderTest : public testing_support::WidgetTest {};

// Escape and the title-bar close take the exit button's path; the form leaves only when that
// button's handler closes it.
TEST_F(FormBuilderTest, EscapeAndCloseGoThroughTheExitButton) {
    // Each gesture gets a fresh form, so the Escape path and the close path are checked
    // separately.
    const std::function<void(QDialog&)> gestures[] = {
        [](QDialog& d) { testing_support::press(d, Qt::Key_Escape); },
        [](QDialog& d) { d.close(); },
    };
    for (const auto& gesture : gestures) {
        FormDialog form;
        auto* layout = new QVBoxLayout(&form);
        // Buttons are named after the base name with their index in brackets.
        const auto buttons = buttonRow<2>(&form, layout, QStringLiteral("CmdITF"),
                                          {QStringLiteral("&Aceptar"), QStringLiteral("&Salir")});
        EXPECT_EQ(buttons[1]->objectName(), "CmdITF(1)");
        // Not auto-default, so Enter elsewhere on the form does not press this button.
        EXPECT_FALSE(buttons[0]->autoDefault());
        bool leave = false;
        int asked = 0;
        // The form is the connection's context, so the handler is disconnected when the form is
        // destroyed.
        QObject::connect(buttons[1], &QPushButton::clicked, &form, [&] {
            ++asked;
            if (leave)
                form.done(QDialog::Accepted);
        });
        form.show();
        gesture(form);
        EXPECT_TRUE(form.isVisible()) << "no exit button: nothing happens";
        // From here the gesture presses this button instead of doing nothing.
        form.setExitButton(buttons[1]);
        gesture(form);
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(form.isVisible()) << "the exit refused to close";
        buttons[1]->setEnabled(false);
        gesture(form);
        // A disabled exit button swallows the gesture, and the form stays open.
        EXPECT_EQ(asked, 1) << "a disabled exit is not pressed";
        buttons[1]->setEnabled(true);
        leave = true;
        gesture(form);
        EXPECT_EQ(asked, 2);
        EXPECT_FALSE(form.isVisible());
        // The result is the one the handler passed to done.
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
}

TEST_F(FormBuilderTest, FieldRowsShowOnlyTheirShownRows) {
    QWidget container;
    // The third argument becomes the box's maximum length; txtB below gets none.
    auto* a = textBox(&container, QStringLiteral("txtA"), 5);
    auto* b = textBox(&container, QStringLiteral("txtB"));
    // The false on B's row leaves it out of the layout and hides its box, so only one row is
    // counted.
    QFormLayout* form = fieldRows(&container, {{QStringLiteral("A"), a}, {QStringLiteral("B"), b, false}});
    EXPECT_EQ(form->rowCount(), 1);
    EXPECT_EQ(a->maxLength(), 5);
    EXPECT_EQ(a->objectName(), "txtA");
    EXPECT_TRUE(b->isHidden());
}

TEST_F(FormBuilderTest, FitCapitalsWidensAFieldToItsName) {
    TextBox box;
    const QString name(40, QLatin1Char('M'));
    // The bounds: at least four runs of A–J, which is 40 average capitals, and below forty M's
    // plus 40 pixels.
    fitCapitals(&box, 40);
    EXPECT_GE(box.minimumWidth(), box.fontMetrics().horizontalAdvance(QStringLiteral("ABCDEFGHIJ")) * 4);
    EXPECT_LT(box.minimumWidth(), box.fontMetrics().horizontalAdvance(name) + 40);
}

// A grid over a list: rows come and go without losing what the form set on its columns, the
// columns are as wide as their headings, and only a move to another row is reported.
TEST_F(FormBuilderTest, TableGridShowsItsSource) {
    std::vector<QStringList> rows = {{"1", "ACME"}, {"2", "SIN RUC SAC"}};
    TableGrid grid;
    grid.setCaptions({QStringLiteral("Número de Documento"),
                      QStringLiteral("Apellidos y Nombres / Razón social"), QStringLiteral("Oculta")});
    grid.setColumnHidden(2, true);
    // One callback gives the row count and the other a cell's text; column 2 has no data. Both
    // capture rows by reference, so each refresh reads the vector as it is then.
    grid.setSource({[&] { return static_cast<int>(rows.size()); },
                    [&](int r, int c) { return c < 2 ? rows[static_cast<std::size_t>(r)][c] : QString(); }});
    std::vector<int> moves;
    QObject::connect(&grid, &TableGrid::currentRowChanged, [&](int row) { moves.push_back(row); });
    // refresh() reads the source again; nothing is shown before it.
    grid.refresh();
    grid.show();
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.text(1, 1), "SIN RUC SAC");
    // Each visible heading must fit in its column when measured with the header's font.
    const QFontMetrics metrics(grid.horizontalHeader()->font());
    for (int c = 0; c < 2; ++c) {
        const QString heading = grid.model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(grid.columnWidth(c), metrics.horizontalAdvance(heading)) << c;
    }

    grid.setCurrentRow(1);
    EXPECT_EQ(moves, std::vector<int>{1});
    rows.push_back({"3", "TERCERO"});
    // Neither refresh emits currentRowChanged, even after removing the first row shifts the others
    // up.
    grid.refresh();
    rows.erase(rows.begin());
    grid.refresh();
    EXPECT_EQ(moves, std::vector<int>{1}) << "showing the source again moves nothing";
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.text(0, 1), "SIN RUC SAC");
    EXPECT_TRUE(grid.isColumnHidden(2));
    // -1 clears the current row without error.
    grid.setCurrentRow(-1);
    EXPECT_EQ(grid.currentRow(), -1);
}

// Enter in a drop-down list moves on only where the form asks for it.
TEST_F(FormBuilderTest, EnterInAListMovesOnWhenAsked) {
    for (const bool movesOn : {false, true}) {
        QWidget window;
        auto* combo = new ComboBox(&window);
        // A single item, none chosen, so the test can check that Enter does not choose it.
        combo->AddItem(QStringLiteral("7744"), QStringLiteral("7744"));
        auto* next = new TextBox(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(combo);
        layout->addWidget(next);
        combo->setEnterMovesOn(movesOn);
        window.show();
        // Focus needs the window to be active, and processEvents lets the focus change take effect
        // before the check.
        QApplication::setActiveWindow(&window);
        combo->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(combo->hasFocus());
        testing_support::press(*combo, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(next->hasFocus(), movesOn);
        // Enter moves focus or not, but it never chooses an item.
        EXPECT_EQ(combo->ListIndex(), -1);
    }
}

} // namespace
} // namespace ui
