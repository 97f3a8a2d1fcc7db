/*
 * Validates the identifying fields of a payment row: the period, form and order number in Nuevo
 * mode, and the payment date in every mode. Each failure shows its message and returns the field
 * that should take focus; the first failure ends the checks. ordenAlSalir normalizes the order box
 * as it loses focus.
 */
#include "details/payments/payment_checks.h"

#include "app/input_checks.h"
#include "app/messages.h"
#include "details/common/messages.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "platform/validation/validacion.h"
#include "schema/return_key.h"

namespace details::payments {

namespace {

const QString kError = QStringLiteral("Error");
// Largest value a 32-bit signed integer holds.
constexpr qint64 kOrdenMaximo = 2147483647;

} // namespace

std::optional<CampoClave> validaClavePago(const PaymentKey& key, Modo modo, const QString& periodoFiscal,
                                          const QDate& today, const QString& mensajePeriodo,
                                          const QString& caption) {
    const validation::cValidacion util;
    if (modo == Modo::Nuevo) {
        // A period that names no year has no last day: no month passes.
        const QDate fin = schema::finEjercicio(periodoFiscal).value_or(QDate());
        // The period must fall between the first month of the fiscal period and its last day.
        if (!util.ValidaRangoPeriodo(key.periodo, QStringLiteral("01/") + periodoFiscal, fin)) {
            app::MensajeError(mensajePeriodo, kError);
            return CampoClave::Periodo;
        }
        if (key.formulario.isEmpty()) {
            app::MensajeError(QStringLiteral("Debe seleccionar el número de formulario"), kError);
            return CampoClave::Formulario;
        }
        // The order is trimmed before it is checked, so blanks alone count as empty.
        const QString orden = vb::Trim(key.orden);
        if (orden.isEmpty()) {
            app::MensajeError(QStringLiteral("Debe registrar el número de orden del formulario"), kError);
            return CampoClave::Orden;
        }
        const vb::Decimal valor = vb::Val(orden);
        if (valor.isZero()) {
            app::MensajeError(QStringLiteral("El número de orden no puede ser cero"), kError);
            return CampoClave::Orden;
        }
        // Only a 10-character order can exceed the limit: "2147483648" is rejected here.
        if (orden.size() == 10 && valor > vb::Decimal(kOrdenMaximo)) {
            app::MensajeError(QStringLiteral("El número de orden no puede superior a %1").arg(kOrdenMaximo),
                              kError);
            return CampoClave::Orden;
        }
    }
    // Dates before 1900-01-01 or after today fail. The message tells a future date apart from any
    // other invalid date.
    if (!util.ValidaRangoFecha(key.fecha, QDate(1900, 1, 1), today)) {
        const QString message = app::ValidaFechaNoFutura(key.fecha, today)
                                    ? QStringLiteral("La fecha de pago no es válida")
                                    : details::kFechaPosteriorAlSistema;
        util.MuestraMensaje(message, caption, 1, 1, 1);
        return CampoClave::Fecha;
    }
    return std::nullopt;
}

QString ordenAlSalir(const QString& text) {
    // Example: "  007" gives "7".
    return vb::CStr(vb::Val(vb::Trim(text)));
}

} // namespace details::payments
