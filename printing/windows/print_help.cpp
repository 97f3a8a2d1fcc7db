/*
 * Binds F1 to the sent returns' help topic only on print windows of sent returns; other windows
 * get no binding here.
 */
#include "printing/windows/print_help.h"

#include "app/window_common/help.h"

namespace printing {

void enlazaAyudaImpresion(QWidget& window, bool historico) {
    if (historico)
        app::EnlazaAyudaF1(window, app::kAyudaEnviadas);
}

} // namespace printing
