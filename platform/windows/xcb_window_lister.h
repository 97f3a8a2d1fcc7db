#pragma once

#include "platform/windows/window_lister.h"

#include <QString>

namespace windows {

// Lists the X server's top-level client windows: the window manager's client list
// (_NET_CLIENT_LIST) where one offers it, else the root windows' children, each followed into a
// window manager's frame to the client window that carries WM_STATE. Titles come from
// _NET_WM_NAME (UTF-8), else WM_NAME. An iconified (minimised) client counts as visible; an
// unmapped one that no window manager keeps iconified counts as hidden.
class XcbWindowLister final : public WindowLister {
public:
    // An empty display name means $DISPLAY.
    explicit XcbWindowLister(QString display = {});

    // Empty when the display cannot be reached.
    std::vector<TopLevelWindow> list() const override;

private:
    QString display_;
};

} // namespace windows
