#pragma once

#include <QSize>

class QWidget;

namespace ui {

// What a window may take of the screen it opens on: the screen's free area less the frame and
// title bar a window manager puts around it.
QSize roomOnScreen(const QWidget& window);

} // namespace ui
