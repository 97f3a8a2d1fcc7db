#include "printing/windows/print_help.h"

#include "app/globals.h"
#include "app/windows/main_window.h"

namespace printing {

void enlazaAyudaImpresion(QWidget& window) {
    if (app::gbHistorico)
        app::EnlazaAyudaF1(window, app::kAyudaEnviadas);
}

} // namespace printing
