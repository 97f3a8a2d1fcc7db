#include "platform/ui/locked_field.h"

#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double kClosedChoiceContrast = 5.5;

// WCAG's relative luminance of an sRGB channel, and back.
double linear(double channel) {
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
double encoded(double light) {
    return light <= 0.03928 / 12.92 ? light * 12.92 : 1.055 * std::pow(light, 1 / 2.4) - 0.055;
}

QString styleFor(const QColor& back) {
    return QStringLiteral("background-color: %1; color: %2;").arg(back.name(), kLockedText.name());
}

} // namespace

QColor closedChoiceText(const QColor& background) {
    const double back = 0.2126 * linear(background.redF()) + 0.7152 * linear(background.greenF()) +
                        0.0722 * linear(background.blueF());
    const double text = std::max(0.0, (back + 0.05) / kClosedChoiceContrast - 0.05);
    // Rounded down: a darker grey, never a weaker contrast.
    const int level = std::clamp(static_cast<int>(std::floor(encoded(text) * 255.0)), 0, 255);
    return {level, level, level};
}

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
