/*
 * Declares the norm detail dialog: a DetailForm that owns its NormaDetalle and the four editing
 * widgets, and redraws them from the detail through pull.
 */
#pragma once

#include "details/common/windows/detail_form.h"
#include "details/payments/norma.h"
#include "details/payments/windows/payment_key_widgets.h"

#include <array>

class QLabel;
class QPushButton;

namespace ui {
class ComboBox;
class TextBox;
} // namespace ui

namespace details::payments {

// frmNormaDet: the window over NormaDetalle.
class NormaDetWindow : public DetailForm {
    Q_OBJECT

public:
    explicit NormaDetWindow(DetailContext context, QWidget* parent = nullptr);
    NormaDetalle& detalle() { return detalle_; }
    ui::ComboBox* cboNorma() const { return tipo_; }
    QPushButton* CmdITF(int i) const { return buttons_.at(static_cast<std::size_t>(i)); }

private:
    void pull();
    void Aceptar();

    NormaDetalle detalle_;
    ui::ComboBox* tipo_ = nullptr;
    QLabel* descripcion_ = nullptr;
    ui::TextBox* numero_ = nullptr;
    ui::TextBox* monto_ = nullptr;
    std::array<QPushButton*, 2> buttons_{};
    // True while pull writes into the widgets, so the change handlers do not push those values
    // back into detalle_.
    bool syncing_ = false;
};

} // namespace details::payments
