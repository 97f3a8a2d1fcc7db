#pragma once

#include "platform/session/window_lister.h"

#include <QString>
#include <memory>

namespace session {

// The window search of the start-up: is a program with a given window title running?
class cWindows {
public:
    // Searches the X server named by $DISPLAY.
    cWindows();
    explicit cWindows(std::unique_ptr<WindowLister> lister);

    // True when a visible top-level window titled exactly `title` (case counts, no trimming)
    // exists now. Windows without a title are passed over; no reachable display gives false.
    bool CorreApp(const QString& title) const;

private:
    std::unique_ptr<WindowLister> lister_;
};

} // namespace session
