/*
 * Lists windows over the running X11 application's own connection when there is one; without an
 * application, or on another platform, it falls back to a lister with no connection given.
 */
#include "platform/ui/application_windows.h"

#include "platform/session/xcb_window_lister.h"

#include <QGuiApplication>

namespace ui {

std::unique_ptr<session::WindowLister> applicationWindowLister() {
    if (const auto* application = qGuiApp) {
        if (const auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>())
            return std::make_unique<session::XcbWindowLister>(x11->connection());
    }
    return std::make_unique<session::XcbWindowLister>();
}

} // namespace ui
