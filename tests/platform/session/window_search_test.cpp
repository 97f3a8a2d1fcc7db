/*
 * Checks cWindows::CorreApp's title matching on fixed window lists, then that an XcbWindowLister
 * for a display nothing serves yields an empty list and no match.
 */
#include "platform/session/window_search.h"
#include "platform/session/xcb_window_lister.h"

#include <gtest/gtest.h>

namespace session {
namespace {

// Gives cWindows a fixed list, so matching is tested without any X server.
class FakeLister final : public WindowLister {
public:
    explicit FakeLister(std::vector<TopLevelWindow> windows) : windows_(std::move(windows)) {}
    std::vector<TopLevelWindow> list() const override { return windows_; }

private:
    std::vector<TopLevelWindow> windows_;
};

struct SearchCase {
    const char* name;
    std::vector<TopLevelWindow> windows;
    bool found;
};

TEST(cWindows, CorreAppWantsAVisibleWindowWithExactlyThatTitle) {
    // A case expects a match only when some visible window's title equals "Velunta" exactly: case,
    // blanks and extra text all fail, and a hidden copy earlier in the list does not stop a later
    // visible one from matching.
    const SearchCase cases[] = {
        {"visible", {{"Velunta", true}}, true},
        {"minimised counts as visible", {{"Otra", true}, {"Velunta", true}}, true},
        {"hidden", {{"Velunta", false}}, false},
        {"case differs", {{"velunta", true}, {"VELUNTA", true}}, false},
        {"trailing blank", {{"Velunta ", true}}, false},
        {"leading blank", {{" Velunta", true}}, false},
        {"longer title", {{"Velunta - Integrador", true}}, false},
        {"hidden copy before a visible one", {{"Velunta", false}, {"", true}, {"Velunta", true}}, true},
        {"no windows", {}, false},
    };
    for (const SearchCase& c : cases) {
        const cWindows search(std::make_unique<FakeLister>(c.windows));
        EXPECT_EQ(search.CorreApp("Velunta"), c.found) << c.name;
    }
}

TEST(cWindows, AnEmptyTitleNeverMatches) {
    const cWindows search(std::make_unique<FakeLister>(std::vector<TopLevelWindow>{{"", true}, {"", false}}));
    EXPECT_FALSE(search.CorreApp(""));
}

TEST(XcbWindowLister, UnreachableDisplayListsNothing) {
    EXPECT_TRUE(XcbWindowLister(":4711").list().empty());
    EXPECT_FALSE(cWindows(std::make_unique<XcbWindowLister>(":4711")).CorreApp("Velunta"));
}

} // namespace
} // namespace session
