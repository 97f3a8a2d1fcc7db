#pragma once

#include "details/common/context.h"

#include <QDate>
#include <QString>
#include <optional>

// The identification checks the two payment detail forms share: period, payment form, order
// number and payment date, in this order, each showing its message.
namespace details::payments {

struct PaymentKey {
    QString periodo;    // the masked period box, "mm/yyyy"
    QString formulario; // "" when none is chosen
    QString orden;
    QString fecha; // the masked date box, "dd/mm/yyyy"
};

enum class CampoClave { Periodo, Formulario, Orden, Fecha };

// Checks 1 to 5 run in Nuevo mode only (the key is locked in Modifica); check 6 always. The
// period message differs by form; the date message is titled with the form's caption.
std::optional<CampoClave> validaClavePago(const PaymentKey& key, Modo modo, const QString& periodoFiscal,
                                          const QDate& today, const QString& mensajePeriodo,
                                          const QString& caption);

// The order box when it is left: its numeric value as text (leading zeros dropped, "" gives "0").
QString ordenAlSalir(const QString& text);

} // namespace details::payments
