/*
 * Converts amount-line text between its editing and display forms, and reads and sums line values,
 * all through the VB-style Format and Val helpers.
 */
#include "details/boxes/lines.h"

#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"

namespace details::boxes {

QString textoAlEntrar(const QString& text) {
    return vb::Format(text, "#########0");
}

QString textoAlSalir(const QString& text) {
    return vb::Format(text, "#,###,###,##0");
}

vb::Decimal valorLinea(const QString& text) {
    return vb::Val(vb::Format(text, "#########0"));
}

QString totalLineas(const QStringList& lines) {
    vb::Decimal sum;
    bool allEmpty = true;
    for (const QString& line : lines) {
        sum = sum + valorLinea(line);
        allEmpty = allEmpty && line.isEmpty();
    }
    // A line holding only blanks counts as filled, so the total shows instead of staying blank.
    return allEmpty ? QString() : vb::Format(sum, "#,###,###,##0");
}

validation::Key teclaLinea(validation::Key key) {
    return validation::cValidacion().FiltraTeclaNumero(key, false, 0, 0);
}

} // namespace details::boxes
