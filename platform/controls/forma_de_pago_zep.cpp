/*
 * Holds the payment-method texts and calls each listener, in the order added, after a setter
 * actually changes a value; setting an equal value notifies no listener.
 */
#include "platform/controls/forma_de_pago_zep.h"

namespace controls {

bool FormaDePagoZEP::isHabilitado() const {
    return habilitado_.trimmed().compare(QLatin1String("False"), Qt::CaseInsensitive) != 0 &&
           habilitado_.trimmed() != QLatin1String("0");
}

void FormaDePagoZEP::update(QString& field, const QString& value) {
    if (field == value)
        return;
    field = value;
    for (const Listener& listener : listeners_)
        listener();
}

} // namespace controls
