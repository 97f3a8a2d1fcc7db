/*
 * Tests OptionGroup, which ties the radio buttons made by addOption to indexes the caller picks
 * and reports a newly chosen index through its click signal. The fixture adds options 1 to 3 to a
 * shared frame and records each click. chosen() gives -1 while nothing is checked. choose(),
 * clear() and checking a button directly must keep chosen() and the buttons' checked states in
 * step, and a click runs only when an option becomes the chosen one.
 */
#include "platform/ui/option_group.h"
#include "tests/platform/ui/widget_fixture.h"

#include <QRadioButton>
#include <QWidget>
#include <stdexcept>
#include <vector>

namespace ui {
namespace {

class OptionGroupTest : public testing_support::WidgetTest {
protected:
    OptionGroupTest() {
        group.addOption(1, QStringLiteral("Rentas de Capital"), &frame);
        group.addOption(2, QStringLiteral("Rentas de Trabajo"), &frame);
        group.addOption(3, QStringLiteral("Ambos tipos de renta"), &frame);
        QObject::connect(&group, &OptionGroup::click, [this](int index) { clicks.push_back(index); });
    }

    // Reads the checked states of options 1, 2 and 3 in that order, to compare with each expected
    // row.
    std::vector<bool> checked() const {
        std::vector<bool> states;
        for (int index : {1, 2, 3})
            states.push_back(group.option(index)->isChecked());
        return states;
    }

    QWidget frame;
    OptionGroup group;
    std::vector<int> clicks;
};

TEST_F(OptionGroupTest, NothingChosenAtFirst) {
    EXPECT_EQ(group.chosen(), -1);
    EXPECT_EQ(checked(), (std::vector<bool>{false, false, false}));
}

// The steps share one group and one click list, so each row's expectations include what the
// earlier rows did; clear() adds no click.
TEST_F(OptionGroupTest, ChoosingByCodeOrByTheUserRunsTheClickOnChange) {
    const struct {
        const char* name;
        std::function<void(OptionGroup&)> act;
        int chosen;
        std::vector<int> clicks;
        std::vector<bool> checked;
    } steps[] = {
        {"code chooses 2", [](OptionGroup& g) { g.choose(2); }, 2, {2}, {false, true, false}},
        {"code chooses 2 again", [](OptionGroup& g) { g.choose(2); }, 2, {2}, {false, true, false}},
        {"the user clicks 3", [](OptionGroup& g) { g.option(3)->click(); }, 3, {2, 3}, {false, false, true}},
        {"the user clicks 3 again",
         [](OptionGroup& g) { g.option(3)->click(); },
         3,
         {2, 3},
         {false, false, true}},
        {"cleared by code", [](OptionGroup& g) { g.clear(); }, -1, {2, 3}, {false, false, false}},
        {"the button checked by code",
         [](OptionGroup& g) { g.option(1)->setChecked(true); },
         1,
         {2, 3, 1},
         {true, false, false}},
    };
    for (const auto& step : steps) {
        step.act(group);
        EXPECT_EQ(group.chosen(), step.chosen) << step.name;
        EXPECT_EQ(clicks, step.clicks) << step.name;
        EXPECT_EQ(checked(), step.checked) << step.name;
    }
}

TEST_F(OptionGroupTest, AClickHandlerMayChooseAgain) {
    // "No" answered: the handler puts the former answer back, whose own click runs too.
    QObject::connect(&group, &OptionGroup::click, [this](int index) {
        // Only a click for 2 re-chooses. The nested click for 1 runs the recorder connected in the
        // fixture first, so clicks reads 2 then 1, and it does not recurse.
        if (index == 2)
            group.choose(1);
    });
    group.choose(2);
    EXPECT_EQ(clicks, (std::vector<int>{2, 1}));
    EXPECT_EQ(group.chosen(), 1);
    EXPECT_EQ(checked(), (std::vector<bool>{true, false, false}));
}

// Both groups parent their buttons to one frame. Qt's auto-exclusive radio buttons with one parent
// would uncheck this group's option 1 when the other group's option 1 is clicked, so each group
// must keep its exclusivity to itself.
TEST_F(OptionGroupTest, GroupsInOneFrameDoNotTouchEachOther) {
    OptionGroup other;
    other.addOption(0, QStringLiteral("No"), &frame);
    other.addOption(1, QStringLiteral("Si"), &frame);
    group.choose(1);
    other.option(1)->click();
    EXPECT_EQ(group.chosen(), 1);
    EXPECT_TRUE(group.option(1)->isChecked());
    EXPECT_EQ(other.chosen(), 1);
}

// Indexes 0 and 4 were never added, and 2 is added twice. Each refused call throws before it
// changes anything, so the choice stays 2 and no further click runs.
TEST_F(OptionGroupTest, UnknownIndexesAreRefused) {
    group.choose(2);
    EXPECT_THROW(group.choose(0), std::out_of_range);
    EXPECT_THROW(group.option(4), std::out_of_range);
    EXPECT_THROW(group.addOption(2, QStringLiteral("again"), &frame), std::invalid_argument);
    EXPECT_EQ(group.chosen(), 2);
    EXPECT_EQ(clicks, (std::vector<int>{2}));
}

} // namespace
} // namespace ui
