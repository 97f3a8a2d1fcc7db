#pragma once

#include "returnform/return_engine.h"

#include <QString>
#include <optional>

// What the box detail forms reach of the return form: box texts, the maximum length of a box,
// the three computations they call and the chosen income type.
namespace details::boxes {

class ReturnBoxes {
public:
    virtual ~ReturnBoxes() = default;
    virtual QString text(int box) const = 0;
    // The box's value (Vale): a credit shown in parentheses counts as its amount.
    virtual vb::Decimal value(int box) const = 0;
    // A write by code: the box takes the whole text, never cut, and its change recalculates.
    virtual void setText(int box, const QString& text) = 0;
    virtual void setMaxLength(int box, int length) = 0;
    virtual void Calcular200() = 0;
    virtual void Calcular201() = 0;
    virtual void Calcular518() = 0;
    // optTipoRenta: 1 capital, 2 work, 3 both; none chosen gives nothing.
    virtual std::optional<int> tipoRenta() const = 0;
};

// The return engine behind the forms.
class EngineReturnBoxes final : public ReturnBoxes {
public:
    explicit EngineReturnBoxes(returnform::ReturnEngine& engine) : engine_(engine) {}
    QString text(int box) const override { return engine_.boxes().text(box); }
    vb::Decimal value(int box) const override { return engine_.Vale(box); }
    void setText(int box, const QString& text) override { engine_.setText(box, text); }
    void setMaxLength(int box, int length) override { engine_.boxes().setMaxLength(box, length); }
    void Calcular200() override { engine_.Calcular200(); }
    void Calcular201() override { engine_.Calcular201(); }
    void Calcular518() override { engine_.Calcular518(); }
    std::optional<int> tipoRenta() const override {
        return engine_.controls().chosen(returnform::OptionGroup::optTipoRenta);
    }

private:
    returnform::ReturnEngine& engine_;
};

// What every form is opened with.
struct BoxFormContext {
    ReturnBoxes* boxes = nullptr;
    QString casilla;      // the box whose form is open: "115", "151", "125" or "156"
    bool enviada = false; // a sent return shown read-only; no box is written
};

} // namespace details::boxes
