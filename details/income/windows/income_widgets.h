#pragma once

#include "platform/ui/key_filters.h"

#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QWidget;

namespace ui {
class MaskedEdit;
class TextBox;
} // namespace ui

// The fields the income forms share.
namespace details::income {
// A text box of these forms: Enter moves on.
ui::TextBox* texto(QWidget* parent, const char* name, int maxLength);

// A masked field written by code: typing starts at its first position, as in a field just entered.
void escribeMascara(ui::MaskedEdit* box, const QString& text);

ui::MaskedEdit* mascara(QWidget* parent, const char* name, const QString& mask);

// The label as wide as the widest text it may show: the form opens at the size that showing any
// of them needs, and never grows when one is shown.
void reservaAncho(QLabel* label, const QStringList& textos);

// A key filter that takes Enter itself: moves on when `enter` allows it, and drops the key.
ui::KeyPressFilter conEnter(std::function<bool()> enter, std::function<char16_t(char16_t)> luego);

} // namespace details::income
