/*
 * Declares the three modal detail dialogs that the income grids open. Each dialog owns its model
 * by value, built from the GridContext. It also keeps pointers to the child widgets it creates,
 * which are parented to the dialog, plus a syncing_ flag and its two buttons. The public accessors
 * expose those widgets under their form names and give read-only access to the model. The private
 * pull, Aceptar and Salir carry the model-to-widget refresh and the two buttons' actions.
 */
#pragma once

#include "details/common/windows/detail_form.h"
#include "details/income/grids/condominios.h"
#include "details/income/grids/dividendos.h"
#include "details/income/grids/fideicomisos.h"

#include <array>

class QLabel;
class QPushButton;
namespace ui {
class ComboBox;
class MaskedEdit;
class TextBox;
} // namespace ui

namespace details::income::grids {

// "Dividendos Percibidos".
// Each closes through "&Salir" (Escape and the title-bar close too), which asks first about
// unsaved input.
class FrmRetenciones : public details::DetailForm {
public:
    // Takes the context by value and moves it into the model.
    explicit FrmRetenciones(GridContext context, QWidget* parent = nullptr);

    ui::TextBox* TxtNumRUC() const { return ruc_; }
    ui::TextBox* TxtEntidad() const { return entidad_; }
    ui::MaskedEdit* MskFec_Retencion() const { return fecha_; }
    ui::TextBox* TxtMontoDistribuido() const { return distribuido_; }
    ui::TextBox* TxtMontoRetenido() const { return retenido_; }
    // Index 0 is Aceptar and 1 is Salir; any other index makes at() throw.
    QPushButton* CmdRetenciones(int i) const { return buttons_.at(static_cast<std::size_t>(i)); }
    const RetencionesDetalle& detalle() const { return detalle_; }

private:
    void pull();
    void Aceptar();
    void Salir();

    RetencionesDetalle detalle_;
    // Set only while pull writes the widgets; the signal handlers return early while it is set.
    bool syncing_ = false;
    ui::TextBox* ruc_ = nullptr;
    ui::TextBox* entidad_ = nullptr;
    ui::MaskedEdit* fecha_ = nullptr;
    ui::TextBox* distribuido_ = nullptr;
    ui::TextBox* retenido_ = nullptr;
    std::array<QPushButton*, 2> buttons_{};
};

// "Inversiones en Fideicomisos".
class FrmFide7716 : public details::DetailForm {
public:
    explicit FrmFide7716(GridContext context, QWidget* parent = nullptr);

    // Uses the Lista value as the array index, so the enum order must match the order the
    // constructor fills combos_.
    ui::ComboBox* combo(Fide7716Detalle::Lista lista) const {
        return combos_.at(static_cast<std::size_t>(lista));
    }
    ui::TextBox* TxtNumDoc() const { return numFiduciario_; }
    ui::TextBox* TxtNumDoc1() const { return numFideicomitente_; }
    ui::TextBox* TxtMtoSaldo() const { return saldo_; }
    QPushButton* CmdFideicomiso(int i) const { return buttons_.at(static_cast<std::size_t>(i)); }
    const Fide7716Detalle& detalle() const { return detalle_; }

private:
    void pull();
    void Aceptar();
    void Salir();

    Fide7716Detalle detalle_;
    bool syncing_ = false;
    std::array<ui::ComboBox*, 4> combos_{};
    std::array<QLabel*, 4> nombres_{}; // the names of the codes chosen in combos_
    ui::TextBox* numFiduciario_ = nullptr;
    ui::TextBox* numFideicomitente_ = nullptr;
    // Description boxes: [0] for Patrimonio and [1] for Fideicomiso.
    std::array<ui::TextBox*, 2> desOtros_{};
    ui::TextBox* saldo_ = nullptr;
    std::array<QPushButton*, 2> buttons_{};
};

// "Condóminos y/o Sociedad Conyugal".
class frmCondominio : public details::DetailForm {
public:
    explicit frmCondominio(GridContext context, QWidget* parent = nullptr);

    ui::ComboBox* CboTipo() const { return tipo_; }
    ui::TextBox* TxtNumRUC() const { return numero_; }
    QPushButton* cmddetalle(int i) const { return buttons_.at(static_cast<std::size_t>(i)); }
    const CondominioEntrada& entrada() const { return entrada_; }

private:
    void pull();
    void Aceptar();
    void Salir();

    // Owns the entry state; the widgets only mirror it through pull.
    CondominioEntrada entrada_;
    bool syncing_ = false;
    ui::ComboBox* tipo_ = nullptr;
    QLabel* descripcion_ = nullptr;
    ui::TextBox* numero_ = nullptr;
    std::array<QPushButton*, 2> buttons_{};
};

} // namespace details::income::grids
