/*
 * UbicaFormulario first drops any maximised or minimised state, then moves and resizes the form in
 * twips.
 */
#include "app/windows/placement.h"

#include <QWidget>

namespace app {

void UbicaFormulario(QWidget& form, int left, int top, int height, int width) {
    form.setWindowState(Qt::WindowNoState);
    form.move(twips(left), twips(top));
    form.resize(twips(width), twips(height));
}

void CentraFormulario(const QWidget& owner, QWidget& form) {
    const int left = (owner.width() - form.width()) / 2;
    const int top = (owner.height() - form.height()) / 2;
    // The offset that centres the form is relative to the owner, so it is mapped to global
    // coordinates before the move.
    form.move(owner.mapToGlobal(QPoint(left, top)));
}

} // namespace app
