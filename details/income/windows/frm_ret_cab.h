/*
 * Declares the payer header window. Its accessors expose the widgets under their form names. Its
 * private members are the CabeceraForm that holds the state and the widgets muestra fills from it.
 */
#pragma once

#include "details/common/windows/detail_form.h"
#include "details/income/payer_form.h"

#include <array>

class QLabel;
class QPushButton;
class QGroupBox;
class QStackedWidget;

namespace ui {
class ComboBox;
class TableGrid;
class TextBox;
} // namespace ui

namespace details::income {

// frmRetCab.
class FrmRetCab final : public details::DetailForm {
public:
    explicit FrmRetCab(CabeceraContexto context, QWidget* parent = nullptr);
    ui::ComboBox* CboTipo() const { return tipo_; }
    ui::TextBox* txtrucdes() const { return numero_; }
    ui::TextBox* txtNombre(int index) const { return nombres_.at(static_cast<std::size_t>(index)); }
    // Indices 0 to 4 are Nuevo, Modificar, Eliminar, Aceptar and Salir; at() throws on any other.
    QPushButton* cmdDetalle(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
    ui::TableGrid* gridRet() const { return grid_; }
    QLabel* lblnumcom() const { return count_; }

private:
    void muestra();
    void enfoca();
    void abre(const DetalleContexto& context);

    CabeceraForm form_;
    ui::ComboBox* tipo_ = nullptr;
    QLabel* tipoPropio_ = nullptr;
    ui::TextBox* numero_ = nullptr;
    std::array<ui::TextBox*, 4> nombres_{};
    QGroupBox* razon_ = nullptr;
    QGroupBox* personas_ = nullptr;
    QStackedWidget* nombresFrames_ = nullptr; // shows razon_ or personas_
    ui::TableGrid* grid_ = nullptr;
    QLabel* count_ = nullptr;
    std::array<QPushButton*, 5> buttons_{};
    // True only while muestra writes widgets, so the combo's click handler ignores those writes.
    bool showing_ = false;
};

} // namespace details::income
