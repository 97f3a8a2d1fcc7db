#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace ui::testing_support {

// A key press as the keyboard delivers it to the focused control.
inline void press(QWidget& target, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {}) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&target, &event);
}

// Types each character of `text` as a key press.
inline void type(QWidget& target, const QString& text) {
    for (const QChar c : text) {
        const int key = c.unicode() < 128 ? int{c.toUpper().unicode()} : int{Qt::Key_unknown};
        press(target, key, QString(c));
    }
}

} // namespace ui::testing_support
