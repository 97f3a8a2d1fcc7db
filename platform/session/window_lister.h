#pragma once

#include <QString>
#include <vector>

namespace session {

// A top-level window of the desktop as the launcher test sees it.
struct TopLevelWindow {
    QString title;
    // Shown in the platform's sense: a minimised window is still visible, a hidden one is not.
    bool visible = false;

    friend bool operator==(const TopLevelWindow&, const TopLevelWindow&) = default;
};

// Lists the desktop's top-level windows at the moment of the call.
class WindowLister {
public:
    virtual ~WindowLister() = default;
    virtual std::vector<TopLevelWindow> list() const = 0;
};

} // namespace session
