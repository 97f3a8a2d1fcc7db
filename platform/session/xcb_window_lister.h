#pragma once

#include "platform/session/window_lister.h"

#include <QString>

struct xcb_connection_t;

namespace session {

// Lists the X server's top-level client windows: the window manager's client list
// (_NET_CLIENT_LIST) where one offers it, else the root windows' children, each followed into a
// window manager's frame to the client window that carries WM_STATE. Titles come from
// _NET_WM_NAME (UTF-8), else WM_NAME. An iconified (minimised) client counts as visible; an
// unmapped one that no window manager keeps iconified counts as hidden.
class XcbWindowLister final : public WindowLister {
public:
    // An empty display name means $DISPLAY; each list() connects anew.
    explicit XcbWindowLister(QString display = {});
    // Lists over a connection that stays its owner's (the application's own) and outlives this.
    explicit XcbWindowLister(xcb_connection_t* shared);

    // Empty when the display cannot be reached.
    std::vector<TopLevelWindow> list() const override;

private:
    QString display_;
    xcb_connection_t* shared_ = nullptr;
};

} // namespace session
