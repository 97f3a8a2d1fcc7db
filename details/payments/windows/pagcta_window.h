/*
 * Declares the account-payment detail dialog, which owns its PagCtaDetalle and the widgets that
 * show it.
 */
#pragma once

#include "details/common/windows/detail_form.h"
#include "details/payments/pagcta.h"
#include "details/payments/windows/payment_key_widgets.h"

#include <array>

class QPushButton;

namespace ui {
class ComboBox;
class TextBox;
} // namespace ui

namespace details::payments {

// frmPagCtaDet: the window over PagCtaDetalle.
class PagCtaDetWindow : public DetailForm {
    Q_OBJECT

public:
    explicit PagCtaDetWindow(DetailContext context, QWidget* parent = nullptr);
    PagCtaDetalle& detalle() { return detalle_; }
    ui::ComboBox* CboFormulario() const { return cajas_.formulario; }
    // i runs 0 to 6; at() throws beyond it.
    ui::TextBox* TxtMonto(int i) const { return montos_.at(static_cast<std::size_t>(i)); }
    QPushButton* CmdITF(int i) const { return buttons_.at(static_cast<std::size_t>(i)); }

private:
    void pull();
    void Aceptar();

    PagCtaDetalle detalle_;
    CajasPago cajas_;
    // Seven amount boxes; index 6 is the total.
    std::array<ui::TextBox*, 7> montos_{};
    std::array<QPushButton*, 2> buttons_{};
    // True while pull writes into the widgets, so the edit handlers skip those writes.
    bool syncing_ = false;
};

} // namespace details::payments
