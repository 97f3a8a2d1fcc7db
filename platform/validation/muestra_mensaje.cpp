/*
 * Shows validation messages through the shell's message box; the three integer options are
 * ignored.
 */
#include "platform/ui/shell.h"
#include "platform/validation/validacion.h"

namespace validation {

void cValidacion::MuestraMensaje(const QString& message, const QString& title, int, int, int) const {
    ui::showMessage(message, title, ui::Icon::Information);
}

} // namespace validation
