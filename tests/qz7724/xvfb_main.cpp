#include "platform/ui/application.h"
#include "tests/qz7724/xvfb_display.h"

#include <gtest/gtest.h>

namespace qz7724::testing {
XvfbDisplay*& currentDisplay() {
    static XvfbDisplay* display = nullptr;
    return display;
}
} // namespace qz7724::testing

// The windows under the real X11 plugin, on an X server of the tests' own; where Xvfb is missing
// the tests say why and skip.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as the build does) needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    qz7724::testing::XvfbDisplay display;
    qputenv("QT_QPA_PLATFORM", display.started() ? "xcb" : "offscreen");
    qz7724::testing::currentDisplay() = &display;
    ui::Application application(argc, argv);
    const int result = RUN_ALL_TESTS();
    qz7724::testing::currentDisplay() = nullptr;
    return result;
}
