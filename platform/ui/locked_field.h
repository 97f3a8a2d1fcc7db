#pragma once

#include <QColor>

class QWidget;

namespace ui {

// The grey of a field the user reads but may not change.
inline constexpr QColor kLockedBack{0xC0, 0xC0, 0xC0};
// Its text: dark on that grey, so the value stays readable (a contrast near 12:1).
inline constexpr QColor kLockedText{0x00, 0x00, 0x00};

// The caption of a disabled choice (a check box, an option button) on its background: a grey
// plainly lighter than an enabled caption's black that still reads, at 5.5 to 1.
QColor closedChoiceText(const QColor& background);

// Disables a field and paints it locked: grey, its value in dark text.
void lockField(QWidget& field);
// A disabled field keeps a dark text on whatever background it has.
void keepDisabledTextDark(QWidget& field);

} // namespace ui
