#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace controls {

// The family's payment-method control as the return form talks to it: five text properties.
// formapago "C" cheque, "E" cash, "XX" none chosen; banco "XX" when none is chosen; numcheque;
// importe, the amount to pay; habilitado, whether it takes input ("False" for the read-only view
// of a sent return). Every property starts as the empty text. This is the state; a window shows
// it and lets the user choose the method, the bank and the cheque number through it.
class FormaDePagoZEP {
public:
    using Listener = std::function<void()>;

    const QString& formapago() const { return formapago_; }
    const QString& banco() const { return banco_; }
    const QString& numcheque() const { return numcheque_; }
    const QString& importe() const { return importe_; }
    const QString& habilitado() const { return habilitado_; }
    // Takes input unless habilitado is the text of the Boolean False.
    bool isHabilitado() const;

    void setFormapago(const QString& value) { update(formapago_, value); }
    void setBanco(const QString& value) { update(banco_, value); }
    void setNumcheque(const QString& value) { update(numcheque_, value); }
    void setImporte(const QString& value) { update(importe_, value); }
    void setHabilitado(const QString& value) { update(habilitado_, value); }

    // Heard after every change of a property.
    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }

private:
    void update(QString& field, const QString& value);

    QString formapago_;
    QString banco_;
    QString numcheque_;
    QString importe_;
    QString habilitado_;
    std::vector<Listener> listeners_;
};

} // namespace controls
