/*
 * Sets the application's override cursor to the wait cursor on construction and restores it on
 * destruction.
 */
#include "platform/ui/wait_cursor.h"

#include <QApplication>

namespace ui {

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

} // namespace ui
