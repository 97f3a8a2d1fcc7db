/*
 * Helpers both registers share: the default way to open a return, reading the current grid row by
 * column, and fixing a dialog's title and size.
 */
#include "registers/windows/register_widgets.h"

#include "platform/ui/bound_grid.h"
#include "platform/ui/twips.h"
#include "returnwindow/open_return.h"

#include <QDialog>

namespace registers {

AbreDeclaracion abreDeclaracionPorDefecto(AbreDeclaracion abre, const app::Session& session) {
    // The register itself shows the chosen return on the status bar.
    return abre ? std::move(abre)
                : AbreDeclaracion([session](QWidget* parent, const returnform::ReturnToLoad& ret) {
                      // The lambda holds its own copy of the Session object, so it does not depend
                      // on the caller's.
                      returnform::window::abreDeclaracion(parent, session, ret);
                  });
}

Fila filaDe(const ui::BoundGrid& grid) {
    // The lambda keeps a reference to the grid, so it must not outlive it; each call reads the row
    // that is current at that moment.
    return [&grid](int column) { return grid.text(column); };
}

void dialogoFijo(QDialog& form, const QString& objectName, const QString& caption, int width, int height) {
    form.setObjectName(objectName);
    form.setWindowTitle(caption);
    // Width and height are given in twips and converted through ui::twips before the size is
    // fixed.
    form.setFixedSize(ui::twips(width), ui::twips(height));
}

} // namespace registers
