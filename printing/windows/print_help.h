#pragma once

#include <QWidget>

namespace printing {

// The print dialog of the sent returns, its page-range dialog and its preview answer F1 with the
// help topic of the sent returns (`historico`); over the saved returns F1 opens nothing of its own.
void enlazaAyudaImpresion(QWidget& window, bool historico);

} // namespace printing
