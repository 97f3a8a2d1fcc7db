/*
 * Declares the three detail dialogs over PagCtaDetalle, NormaDetalle and FextDetalle. Each owns
 * its detail object by value, keeps raw pointers to child widgets parented to the dialog, and
 * carries a syncing_ flag that pull sets while it writes the detail into the widgets.
 */
#pragma once

#include "details/payments/fext.h"
#include "details/payments/norma.h"
#include "details/payments/pagcta.h"
#include "details/payments/windows/detail_form.h"
#include "details/payments/windows/payment_key_widgets.h"

#include <array>

class QLabel;
class QPushButton;

namespace ui {
class ComboBox;
class MaskedEdit;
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
    // i must be 0 to 6; at() throws std::out_of_range beyond that.
    ui::TextBox* TxtMonto(int i) const { return montos_.at(static_cast<std::size_t>(i)); }
    QPushButton* CmdITF(int i) const { return buttons_.at(static_cast<std::size_t>(i)); }

private:
    void pull();
    void Aceptar();

    PagCtaDetalle detalle_;
    // The period, form, order and date boxes made by armaCajasPago, whose handlers reference
    // detalle_ and syncing_.
    CajasPago cajas_;
    std::array<ui::TextBox*, 7> montos_{};
    std::array<QPushButton*, 2> buttons_{};
    bool syncing_ = false;
};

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
    bool syncing_ = false;
};

// frmFextdet: the window over FextDetalle; whatever closes it asks first about an unsaved
// country.
class FextDetWindow : public DetailForm {
    Q_OBJECT

public:
    explicit FextDetWindow(DetailContext context, QWidget* parent = nullptr);
    FextDetalle& detalle() { return detalle_; }
    ui::ComboBox* cboPais() const { return pais_; }
    // i is 0 for the accept button and 1 for the exit button.
    QPushButton* CmdExtranjero(int i) const { return buttons_.at(static_cast<std::size_t>(i)); }

private:
    void pull();
    void Aceptar();
    // Closes only when FextDetalle::alCerrar() answers Cerrar; otherwise redraws.
    void Salir();

    FextDetalle detalle_;
    ui::ComboBox* pais_ = nullptr;
    QLabel* descripcion_ = nullptr;
    ui::TextBox* monto_ = nullptr;
    std::array<QPushButton*, 2> buttons_{};
    // Set by pull so the combo and amount handlers ignore the values it writes.
    bool syncing_ = false;
};

} // namespace details::payments
