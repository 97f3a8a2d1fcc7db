/*
 * Tests TabControl's click signal, which passes the index of the tab left once another tab is
 * shown, and its gotFocus signal. The fixture adds three tabs and records each click as the tab
 * left and the tab current when the recorder runs. Handlers run in connection order, so a handler
 * connected later, which switches back, runs after the recorder.
 */
#include "platform/ui/tab_control.h"
#include "tests/platform/ui/widget_fixture.h"

#include <QFocusEvent>
#include <QTabBar>
#include <vector>

namespace ui {
namespace {

class TabControlTest : public testing_support::WidgetTest {
protected:
    TabControlTest() {
        for (const char* caption : {"&Identificación", "Rentas de Capital", "Rentas de Trabajo"})
            tabs.addTab(new QWidget, QString::fromUtf8(caption));
        QObject::connect(&tabs, &TabControl::click,
                         [this](int previous) { clicks.emplace_back(previous, tabs.currentIndex()); });
    }

    TabControl tabs;
    std::vector<std::pair<int, int>> clicks; // tab left, tab shown
};

TEST_F(TabControlTest, ClickTellsTheTabLeftAndAHandlerMayGoBack) {
    EXPECT_TRUE(clicks.empty()) << "adding the first tab leaves none";
    // Setting the current index again shows no new tab, so only the move from 0 to 2 is recorded.
    tabs.setCurrentIndex(2);
    tabs.setCurrentIndex(2);
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{0, 2}}));

    // A failed check on leaving tab 0 brings it back.
    tabs.setCurrentIndex(0);
    QObject::connect(&tabs, &TabControl::click, [this](int previous) {
        if (previous == 0)
            tabs.setCurrentIndex(0);
    });
    // Leaving 0 for 1 records (0,1). The second handler then returns to 0, and that nested switch
    // records (1,0) last.
    tabs.setCurrentIndex(1);
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(clicks.back(), (std::pair<int, int>{1, 0}));
}

TEST_F(TabControlTest, DisabledTabCannotBeChosenByTheUser) {
    tabs.setTabEnabled(1, false);
    tabs.resize(400, 200);
    tabs.show();
    // The widget was sized and shown so that tabRect gives real geometry. A press at the centre of
    // the disabled tab must leave tab 0 current with no click.
    const QPoint onTab = tabs.tabBar()->tabRect(1).center();
    QMouseEvent press(QEvent::MouseButtonPress, onTab, tabs.tabBar()->mapToGlobal(onTab), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tabs.tabBar(), &press);
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(TabControlTest, GotFocusWhenTheStripTakesTheFocusFromAControl) {
    int got = 0;
    QObject::connect(&tabs, &TabControl::gotFocus, [&] { ++got; });
    // Focus arriving with window activation is not a move from a control, but focus arriving by
    // Tab is.
    QFocusEvent fromWindow(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(tabs.tabBar(), &fromWindow);
    EXPECT_EQ(got, 0);
    QFocusEvent fromTab(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(tabs.tabBar(), &fromTab);
    EXPECT_EQ(got, 1);
}

} // namespace
} // namespace ui
