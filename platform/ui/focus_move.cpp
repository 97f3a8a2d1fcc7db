#include "platform/ui/focus_move.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ui {

void moveFocusOn() {
    // Queued like a typed key: the handler that called us finishes first, and the key goes to
    // whatever control has the focus of the active window when it is handled.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            QWidget* window = QApplication::activeWindow();
            if (!window)
                return;
            QWidget* target = window->focusWidget() ? window->focusWidget() : window;
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &tab);
        },
        Qt::QueuedConnection);
}

} // namespace ui
