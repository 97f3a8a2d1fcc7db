/*
 * Tells whether a program is running by fetching the desktop's top-level windows from a lister at
 * each call and matching one exactly by title; the default constructor lists the X server's
 * windows.
 */
#include "platform/session/window_search.h"

#include "platform/session/xcb_window_lister.h"

namespace session {

cWindows::cWindows() : lister_(std::make_unique<XcbWindowLister>()) {}

cWindows::cWindows(std::unique_ptr<WindowLister> lister) : lister_(std::move(lister)) {}

bool cWindows::CorreApp(const QString& title) const {
    for (const TopLevelWindow& window : lister_->list()) {
        // An empty title never matches, so asking for an empty title always gives false.
        if (window.visible && !window.title.isEmpty() && window.title == title) {
            return true;
        }
    }
    return false;
}

} // namespace session
