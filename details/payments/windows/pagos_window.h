/*
 * Declares the payments detail dialog, which owns its PagosDetalle and keeps pointers to the key
 * boxes, four amount boxes and the movable income row.
 */
#pragma once

#include "details/common/windows/detail_form.h"
#include "details/payments/pagos.h"
#include "details/payments/windows/payment_key_widgets.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace ui {
class ComboBox;
class MaskedEdit;
class TextBox;
} // namespace ui

namespace details::payments {

// frmPagosDet: the window over PagosDetalle.
class PagosDetWindow : public DetailForm {
    Q_OBJECT

public:
    explicit PagosDetWindow(DetailContext context, QWidget* parent = nullptr);

    PagosDetalle& detalle() { return detalle_; }
    ui::MaskedEdit* MkePeriodo() const { return periodo_; }
    ui::ComboBox* CboFormulario() const { return formulario_; }
    ui::TextBox* txtOrden() const { return orden_; }
    ui::MaskedEdit* MskFecPag() const { return fecha_; }
    ui::TextBox* TxtMonto(int i) const { return montos_.at(static_cast<std::size_t>(i)); }
    QPushButton* CmdITF(int i) const { return buttons_.at(static_cast<std::size_t>(i)); }

    void Aceptar();
    // The income box stands above the payments (income-first forms of box 133).
    bool ingresosArriba() const;

private:
    void pull();
    void colocaIngresos();
    // Maps a detail focus field to its widget: the four key fields by name, the rest as amount
    // boxes counted from Monto0.
    QWidget* widget(PagosDetalle::Campo campo) const;

    PagosDetalle detalle_;
    CajasPago cajas_;
    ui::MaskedEdit* periodo_ = nullptr;
    ui::ComboBox* formulario_ = nullptr;
    ui::TextBox* orden_ = nullptr;
    ui::MaskedEdit* fecha_ = nullptr;
    // Boxes 0 to 2 are payments; box 3 is income, inside ingresos_.
    std::array<ui::TextBox*, 4> montos_{};
    std::array<QLabel*, 4> labels_{};
    QGroupBox* frame3_ = nullptr;
    QVBoxLayout* frame3Layout_ = nullptr;
    // Holds box 3 and its label; its parent tells whether it stands above the payments.
    QWidget* ingresos_ = nullptr;
    std::array<QPushButton*, 2> buttons_{};
    // Set by pull so edit handlers ignore its writes.
    bool syncing_ = false;
};

} // namespace details::payments
