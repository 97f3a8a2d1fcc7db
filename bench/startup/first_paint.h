#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

// Ends the application once the watched window has painted for the first time: a start-up
// measured as a whole process lasts until the user sees the window.
class QuitAfterFirstPaint : public QObject {
public:
    explicit QuitAfterFirstPaint(QObject& window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // After the paint being delivered, and the rest of the window's, reach the screen.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        }
        return false;
    }
};
