/*
 * Lists the payment form numbers each return box accepts and marks two subsets. Box 133 alone
 * lists the income-first forms 7746 and 7756, and box 127 alone lists the credit forms 7741 and
 * 7743.
 */
#include "details/payments/payment_forms.h"

namespace details::payments {

QStringList formulariosDeCasilla(const QString& casilla) {
    if (casilla == u"133")
        return {"7742", "7744", "7745", "7746", "7747", "7748", "7749",
                "7750", "7751", "7752", "7753", "7754", "7755", "7756"};
    if (casilla == u"128")
        return {"7744", "7745", "7747", "7748", "7749", "7750", "7751", "7752", "7753", "7754", "7755"};
    if (casilla == u"127")
        return {"7741", "7742", "7743", "7744", "7745", "7747", "7748",
                "7749", "7750", "7751", "7752", "7753", "7754", "7755"};
    return {};
}

bool esIngresoPrimero(const QString& formulario) {
    return formulario == u"7746" || formulario == u"7756";
}

bool esFormularioCredito(const QString& formulario) {
    return formulario == u"7741" || formulario == u"7743";
}

} // namespace details::payments
