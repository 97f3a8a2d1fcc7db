#include "details/boxes/ejercicio_ant.h"

#include "app/messages.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "schema/return_key.h"

#include <utility>

namespace details::boxes {

namespace {

QString anterior() {
    return QString::number(schema::kEjercicio - 1);
}
} // namespace

EjercicioAnt::EjercicioAnt(BoxFormContext context)
    : context_(std::move(context)), tipoRenta_(context_.boxes->tipoRenta()) {
    for (int box : kItemBoxes)
        lines_ << context_.boxes->text(box);
    // The line of the income the return does not declare is emptied.
    if (!context_.enviada && tipoRenta_ == 2)
        lines_[3] = QString();
    if (!context_.enviada && tipoRenta_ == 1)
        lines_[4] = QString();
}

QString EjercicioAnt::lbl117(int line) {
    const QString saldo = QStringLiteral("Saldo a favor del ejercicio ") + anterior();
    const QString ejercicio = QString::number(schema::kEjercicio);
    switch (line) {
    case 0:
        return saldo;
    case 1:
        return saldo + QStringLiteral(" aplicado en el ejercicio ") + ejercicio;
    case 2:
        return saldo + QStringLiteral(" aplicado en el ejercicio ") + QString::number(schema::kEjercicio + 1);
    case 3:
        return QStringLiteral("Saldo a favor a aplicar a Rentas de Capital ") + ejercicio;
    default:
        return QStringLiteral("Saldo a favor a aplicar a Rentas de Trabajo ") + ejercicio;
    }
}

bool EjercicioAnt::capital() const {
    return tipoRenta_ == 1 || tipoRenta_ == 3;
}

bool EjercicioAnt::trabajo() const {
    return tipoRenta_ == 2 || tipoRenta_ == 3;
}

bool EjercicioAnt::lineaHabilitada(int line) const {
    if (context_.enviada)
        return false;
    if (line == 3)
        return capital();
    if (line == 4)
        return trabajo();
    return true;
}

QString EjercicioAnt::TxtTotal() const {
    if (lines_[0].isEmpty() && lines_[1].isEmpty() && lines_[2].isEmpty())
        return {};
    vb::Decimal s = valorLinea(lines_[0]);
    for (int i : {1, 2})
        if (!lines_[i].isEmpty())
            s = s - vb::Val(vb::Format(valorLinea(lines_[i]).abs(), "#########0"));
    if (s < vb::Decimal())
        return vb::Format(s.abs(), "(#,###,###,##0)");
    return vb::Format(s, "#,###,###,##0");
}

// A blank line gives zero, and the absolute value lets a share typed in parentheses count as
// positive.
vb::Decimal EjercicioAnt::Vale1(int index) const {
    const QString& text = lines_[index];
    if (text.trimmed().isEmpty())
        return {};
    return vb::Val(vb::Format(text, "##############0")).abs();
}

bool EjercicioAnt::Aceptar() {
    if (context_.enviada)
        return false;
    // A sub-total in parentheses reads as negative.
    const vb::Decimal t = vb::Val(vb::Format(TxtTotal(), "##############0"));
    const vb::Decimal a = t.abs();
    const char* fallo = nullptr;
    // Only the first failing check is reported. With a sub-total of 3000 and both shares at 2000,
    // each share passes alone, but their sum of 4000 fails the last check.
    if (t < vb::Decimal())
        fallo = "El subtotal no puede ser menor a cero.";
    else if (Vale1(3) > a)
        fallo = "La casilla 566 es mayor a Subtotal";
    else if (Vale1(4) > a)
        fallo = "La casilla 567 es mayor al Subtotal.";
    else if (Vale1(4) + Vale1(3) > a)
        fallo = "La sumatoria de la  casilla 566 y la casilla 567 debe ser igual o menor al subtotal.";
    if (fallo) {
        app::MensajeError(QString::fromUtf8(fallo), QStringLiteral("Error"));
        return false;
    }
    ReturnBoxes& boxes = *context_.boxes;
    // A share's boxes are written only when its income type applies, so a disabled line leaves
    // them as they were. Box 156 gets the capital share in parentheses unless it is exactly "0".
    for (int i = 0; i < 3; ++i)
        boxes.setText(kItemBoxes[i], lines_[i]);
    if (capital()) {
        boxes.setText(566, lines_[3]);
        boxes.setText(156,
                      lines_[3] == QLatin1String("0") ? lines_[3] : vb::Format(lines_[3], "(#,###,###,##0)"));
    }
    if (trabajo()) {
        boxes.setText(567, lines_[4]);
        boxes.setText(125, lines_[4]);
    }
    return true;
}

} // namespace details::boxes
