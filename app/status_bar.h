#pragma once

#include <QString>

class QObject;

namespace app {

// What a list of returns writes on the main window's status bar, by the bar's property names.
struct EstadoBarra {
    QString numdoc;
    QString razonsocial;
    QString formulario;
    QString periodo_ejercicio;

    friend bool operator==(const EstadoBarra&, const EstadoBarra&) = default;
};

// Writes the four properties; nothing when there is no bar.
void escribeBarra(QObject* barra, const EstadoBarra& estado);

} // namespace app
