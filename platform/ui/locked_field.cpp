#include "platform/ui/locked_field.h"

#include <QPalette>
#include <QWidget>

namespace ui {

namespace {

QString styleFor(const QColor& back) {
    return QStringLiteral("background-color: %1; color: %2;").arg(back.name(), kLockedText.name());
}

} // namespace

void lockField(QWidget& field) {
    field.setEnabled(false);
    // A style sheet, not the palette: a field coloured by one (an assisted cyan) must turn grey
    // too, and a rule without a state holds for the disabled state as well.
    field.setStyleSheet(styleFor(kLockedBack));
}

void keepDisabledTextDark(QWidget& field) {
    QPalette palette = field.palette();
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, kLockedText);
    field.setPalette(palette);
}

} // namespace ui
