#include "platform/ui/window_room.h"

#include <QScreen>
#include <QWidget>

namespace ui {

namespace {

// The frame a window manager draws: its borders across, and its title bar with the borders down.
constexpr QSize kFrame(8, 40);

} // namespace

QSize roomOnScreen(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return screen->availableGeometry().size() - kFrame;
}

} // namespace ui
