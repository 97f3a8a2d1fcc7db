/*
 * Declares the foreign-income tax detail dialog, which owns its FextDetalle model by value and
 * keeps the widget pointers pull refreshes. A syncing_ flag separates model-driven updates from
 * user edits.
 */
#pragma once

#include "details/common/windows/detail_form.h"
#include "details/payments/fext.h"
#include "details/payments/windows/payment_key_widgets.h"

#include <array>

class QLabel;
class QPushButton;

namespace ui {
class ComboBox;
class TextBox;
} // namespace ui

namespace details::payments {

// frmFextdet: the window over FextDetalle; whatever closes it asks first about an unsaved
// country.
class FextDetWindow : public DetailForm {
    Q_OBJECT

public:
    explicit FextDetWindow(DetailContext context, QWidget* parent = nullptr);
    FextDetalle& detalle() { return detalle_; }
    ui::ComboBox* cboPais() const { return pais_; }
    // Index 0 is Accept and index 1 is Exit; at() rejects any other index.
    QPushButton* CmdExtranjero(int i) const { return buttons_.at(static_cast<std::size_t>(i)); }

private:
    void pull();
    void Aceptar();
    void Salir();

    FextDetalle detalle_;
    ui::ComboBox* pais_ = nullptr;
    QLabel* descripcion_ = nullptr;
    ui::TextBox* monto_ = nullptr;
    std::array<QPushButton*, 2> buttons_{};
    // Set only while pull writes into the widgets.
    bool syncing_ = false;
};

} // namespace details::payments
