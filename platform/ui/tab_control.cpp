/*
 * Turns QTabWidget's tab changes into click() with the tab that was left, kept in current_, and
 * raises gotFocus() when the tab bar's focus-in is judged by entersControl to come from another
 * control.
 */
#include "platform/ui/tab_control.h"

#include "platform/ui/form_dialog.h"

#include <QFocusEvent>
#include <QTabBar>

namespace ui {

TabControl::TabControl(QWidget* parent) : QTabWidget(parent) {
    tabBar()->installEventFilter(this);
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        // When the last tab is removed the index becomes -1; nothing is emitted, and current_ goes
        // back to -1.
        const int previous = current_;
        current_ = index;
        // The first tab added becomes current by itself: nothing was left.
        if (previous >= 0 && index >= 0)
            emit click(previous);
    });
}

bool TabControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tabBar() && event->type() == QEvent::FocusIn) {
        if (entersControl(*tabBar(), static_cast<QFocusEvent*>(event)->reason()))
            emit gotFocus();
    }
    // The event is only watched, never consumed, so the tab bar still handles its own focus.
    return QTabWidget::eventFilter(watched, event);
}

} // namespace ui
