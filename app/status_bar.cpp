/*
 * Copies a status-bar state onto the bar object as four dynamic Qt properties named after its
 * fields; a null bar is skipped.
 */
#include "app/status_bar.h"

#include <QObject>
#include <QVariant>

namespace app {

void escribeBarra(QObject* barra, const EstadoBarra& estado) {
    if (!barra)
        return;
    barra->setProperty("numdoc", estado.numdoc);
    barra->setProperty("razonsocial", estado.razonsocial);
    barra->setProperty("formulario", estado.formulario);
    barra->setProperty("periodo_ejercicio", estado.periodo_ejercicio);
}

} // namespace app
