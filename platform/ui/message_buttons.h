#pragma once

#include "platform/ui/shell.h"

#include <QString>
#include <vector>

namespace ui {

// The answers of a button set, in the order the buttons stand in the box.
std::vector<Answer> answersOf(Buttons buttons);

// The answer of the default button; a position outside the set falls back to the first button,
// so that a box always has one.
Answer defaultAnswer(const Message& message);

// 0-based index of the default button within answersOf(message.buttons).
std::size_t defaultIndex(const Message& message);

// The caption the button of an answer shows, with its accelerator ("&Aceptar", "&Sí", ...).
QString captionOf(Answer answer);

} // namespace ui
