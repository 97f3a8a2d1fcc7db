#pragma once

#include "platform/ui/twips.h"

class QWidget;

// Form placement in twips, 15 to a pixel: the unit the forms' places and sizes are given in.
namespace app {

using ui::twips;

// Normal window state, then left, top, height and width (twips).
void UbicaFormulario(QWidget& form, int left, int top, int height, int width);

} // namespace app
