/*
 * Clears any maximized or minimized state, then places and sizes the form from twips converted to
 * pixels.
 */
#include "app/window_common/placement.h"

#include <QWidget>

namespace app {

void UbicaFormulario(QWidget& form, int left, int top, int height, int width) {
    form.setWindowState(Qt::WindowNoState);
    form.move(twips(left), twips(top));
    form.resize(twips(width), twips(height));
}

} // namespace app
