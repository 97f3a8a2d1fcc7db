/*
 * Holds box 117's total while the form is open. textoCasilla formats it as a credit, and Salir
 * checks its length before writing it back to the box.
 */
#include "details/boxes/amazonia.h"

#include "app/messages.h"
#include "details/common/messages.h"
#include "platform/text/vb_format.h"

#include <utility>

namespace details::boxes {

Amazonia::Amazonia(BoxFormContext context) : context_(std::move(context)) {
    if (!context_.boxes->text(117).trimmed().isEmpty())
        total_ = vb::Format(context_.boxes->value(117), "###,###,###,##0");
}

QString Amazonia::textoCasilla() const {
    return total_.trimmed().isEmpty() ? QString() : vb::Format(total_, "(###,###,###,###)");
}

bool Amazonia::Salir() {
    if (context_.enviada)
        return true;
    // The length is checked without parentheses: 12 digits, "123,456,789,012", is the most that
    // passes.
    if (vb::Format(total_, "###,###,###,###").size() > 15) {
        app::MensajeError(details::kTotalDemasiadoGrande, QStringLiteral("Error"));
        return false;
    }
    context_.boxes->setMaxLength(117, 18);
    context_.boxes->setText(117, textoCasilla());
    return true;
}

} // namespace details::boxes
