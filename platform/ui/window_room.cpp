#include "platform/ui/window_room.h"

#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QWidget>
#include <algorithm>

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

int wholeColumnsWidth(const QTableView& grid) {
    const QHeaderView& rows = *grid.verticalHeader();
    // The vertical bar is counted whether or not it shows yet: a row more must not hide a column.
    return grid.horizontalHeader()->length() + (rows.isHidden() ? 0 : rows.sizeHint().width()) +
           2 * grid.frameWidth() + grid.verticalScrollBar()->sizeHint().width();
}

void widenToColumns(QWidget& window, QTableView& grid) {
    QLayout* layout = window.layout();
    if (layout == nullptr)
        return;
    // What the window's layout then asks across, measured afresh from the grid up.
    const auto wanted = [&] {
        for (QWidget* w = &grid; w != nullptr; w = w->parentWidget()) {
            if (w->layout() != nullptr)
                w->layout()->invalidate();
            w->updateGeometry();
            if (w == &window)
                break;
        }
        return layout->totalMinimumSize().width();
    };
    // The grid keeps room for its columns, less what the screen cannot give the window.
    const int whole = wholeColumnsWidth(grid);
    const int room = roomOnScreen(window).width();
    grid.setMinimumWidth(whole);
    if (const int over = wanted() - room; over > 0)
        grid.setMinimumWidth(std::max(0, whole - over));
    const int width = std::min(wanted(), room);
    if (width <= window.width())
        return;
    if (window.minimumWidth() == window.maximumWidth())
        window.setFixedWidth(width);
    else
        window.resize(width, window.height());
    if (!window.isVisible() || window.screen() == nullptr)
        return;
    // A window already shown widens towards the right; it moves back as far as the screen asks.
    const QRect free = window.screen()->availableGeometry();
    const int beyond = window.frameGeometry().right() - free.right();
    if (beyond > 0)
        window.move(std::max(free.left(), window.x() - beyond), window.y());
}

} // namespace ui
