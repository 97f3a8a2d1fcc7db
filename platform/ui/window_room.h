#pragma once

#include <QSize>

class QTableView;
class QWidget;

namespace ui {

// What a window may take of the screen it opens on: the screen's free area less the frame and
// title bar a window manager puts around it.
QSize roomOnScreen(const QWidget& window);

// The width `grid` takes to show each of its shown columns whole beside its row headings and its
// vertical scroll bar, so that nothing is read by scrolling sideways.
int wholeColumnsWidth(const QTableView& grid);

// Widens `window`, never narrows it, by what `grid` lacks to show its columns whole, as far as the
// room on its screen allows; a window of fixed size keeps its new width fixed, and one already
// shown stays on its screen.
void widenToColumns(QWidget& window, QTableView& grid);

} // namespace ui
