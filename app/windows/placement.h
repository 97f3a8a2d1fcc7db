#pragma once

#include "platform/ui/twips.h"

class QWidget;

// Form placement in the original's units: twips, 15 to a pixel.
namespace app {

using ui::twips;

// Normal window state, then left, top, height and width (twips).
void UbicaFormulario(QWidget& form, int left, int top, int height, int width);

// Centres the form on its owner.
void CentraFormulario(const QWidget& owner, QWidget& form);

} // namespace app
