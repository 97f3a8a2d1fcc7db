/*
 * Backs the previous-years losses form for box 115 or 151: the constructor picks the box from the
 * context, loads its four item boxes and decides whether the imported-amount line shows; Aceptar
 * writes the lines back, then their total.
 */
#include "details/boxes/perdidas.h"

#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "schema/return_key.h"

#include <utility>

namespace details::boxes {

Perdidas::Perdidas(BoxFormContext context) : context_(std::move(context)) {
    // Any other casilla leaves box_ 0, blank lines and no information line, and Aceptar then
    // writes nothing.
    if (context_.casilla == QLatin1String("115"))
        box_ = 115;
    else if (context_.casilla == QLatin1String("151"))
        box_ = 151;
    else
        return;
    const std::array<int, 4> items = itemBoxes();
    for (std::size_t i = 0; i < items.size(); ++i)
        lines_[static_cast<qsizetype>(i)] = context_.boxes->text(items[i]);
    // Box 169 holds the information for 115, box 152 for 151.
    const QString informacion = context_.boxes->text(box_ == 115 ? 169 : 152);
    if (vb::Val(informacion) > vb::Decimal()) {
        informacionVisible_ = true;
        lblCas152_ = vb::Format(informacion, "###,###,###");
    }
}

std::array<int, 4> Perdidas::itemBoxes() const {
    if (box_ == 151)
        return {147, 148, 149, 150};
    return {526, 527, 555, 562};
}

QString Perdidas::anio(int line) {
    return QString::number(schema::kEjercicio - 4 + line);
}

QString Perdidas::lblDes() {
    return QStringLiteral("Pérdidas de ejercicios anteriores declarado en el ejercicio ") +
           QString::number(schema::kEjercicio - 1) + QStringLiteral(", según archivo personalizado.");
}

void Perdidas::Aceptar() {
    if (context_.enviada || box_ == 0)
        return;
    const std::array<int, 4> items = itemBoxes();
    for (std::size_t i = 0; i < items.size(); ++i)
        context_.boxes->setText(items[i], lines_[static_cast<qsizetype>(i)]);
    const QString total = TxtTotal();
    // Lines "-300" and "100" total "-200", which blanks the box.
    context_.boxes->setText(box_, vb::Val(total) < vb::Decimal() ? QString()
                                                                 : vb::Format(total, "###,###,###,##0"));
}

} // namespace details::boxes
