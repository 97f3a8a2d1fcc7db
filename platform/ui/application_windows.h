#pragma once

#include "platform/session/window_lister.h"

#include <memory>

namespace ui {

// The top-level windows of the display this application shows its windows on, listed over the
// application's own connection to the X server: a second connection would cost the start-up
// another handshake. Without a running X11 application, the display in $DISPLAY.
std::unique_ptr<session::WindowLister> applicationWindowLister();

} // namespace ui
