/*
 * Declares the four dialogs of the income retention entries: a list window and three forms built
 * on payments::DetailForm. Each form holds its model object by value in form_, plus raw pointers
 * to widgets created with the form as their parent, so Qt deletes the widgets with the form. The
 * public accessors carry the widgets' object names and return those pointers, which are set once
 * the constructor has run.
 */
#pragma once

#include "details/income/list_form.h"
#include "details/income/other_form.h"
#include "details/income/payer_form.h"
#include "details/income/voucher_form.h"
#include "details/payments/windows/detail_form.h"
#include "details/payments/windows/list_window.h"

#include <array>

class QLabel;
class QPushButton;
class QGroupBox;

namespace ui {
class ComboBox;
class MaskedEdit;
class TableGrid;
class TextBox;
} // namespace ui

namespace details::income {

// frmRet: the list window over descripcionRet, with the box number and, for box 522, the
// bank-certificate note.
class FrmRet final : public payments::ListWindow {
public:
    explicit FrmRet(const ListaContexto& context, QWidget* parent = nullptr);
    // The list accessors return ListWindow's own widgets under the names that aspectoRet() gives
    // them.
    QPushButton* CmdDividendos(int index) const { return CmdITF(index); }
    ui::TableGrid* Grid_Dividendos() const { return Grid_ITF(); }
    QLabel* LblCtd_Retenciones() const { return LblCtd_ITF(); }
    QLabel* LblTotal_Retencion() const { return lblTotal_ITF(); }

private:
    // Opens the form that an Apertura names.
    void abre(const Apertura& apertura);
};

// frmRetCab.
class FrmRetCab final : public payments::DetailForm {
public:
    explicit FrmRetCab(CabeceraContexto context, QWidget* parent = nullptr);
    ui::ComboBox* CboTipo() const { return tipo_; }
    ui::TextBox* txtrucdes() const { return numero_; }
    // at() throws std::out_of_range for an index outside 0 to 3 for txtNombre, or 0 to 4 for
    // cmdDetalle.
    ui::TextBox* txtNombre(int index) const { return nombres_.at(static_cast<std::size_t>(index)); }
    QPushButton* cmdDetalle(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
    ui::TableGrid* gridRet() const { return grid_; }
    QLabel* lblnumcom() const { return count_; }

private:
    void muestra();
    void enfoca();
    // Opens a voucher's detail modally, then reloads the rows and redraws.
    void abre(const DetalleContexto& context);

    CabeceraForm form_;
    ui::ComboBox* tipo_ = nullptr;
    QLabel* tipoPropio_ = nullptr;
    ui::TextBox* numero_ = nullptr;
    // Paternal surname, maternal surname, given names, business name.
    std::array<ui::TextBox*, 4> nombres_{};
    QGroupBox* razon_ = nullptr;
    QGroupBox* personas_ = nullptr;
    ui::TableGrid* grid_ = nullptr;
    QLabel* count_ = nullptr;
    // Nuevo, Modificar, Eliminar, Aceptar, Salir.
    std::array<QPushButton*, 5> buttons_{};
    // Set during muestra(), so the combo's click handler ignores writes made by the redraw.
    bool showing_ = false;
};

// frmRetDet.
class FrmRetDet final : public payments::DetailForm {
public:
    explicit FrmRetDet(DetalleContexto context, QWidget* parent = nullptr);
    ui::MaskedEdit* MkePeriodo() const { return periodo_; }
    ui::ComboBox* CmbRetencion() const { return tipo_; }
    ui::TextBox* TxtSerOri() const { return serie_; }
    ui::TextBox* txtNumOri() const { return numero_; }
    ui::MaskedEdit* mskFecEmiOri() const { return fecha_; }
    ui::TextBox* txtImporte() const { return importe_; }
    QPushButton* cmddetalle(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

private:
    void lee();
    void muestra();
    void enfoca(bool grabado);

    // The voucher model; its valores are what lee() fills and muestra() shows.
    ComprobanteForm form_;
    ui::MaskedEdit* periodo_ = nullptr;
    ui::ComboBox* tipo_ = nullptr;
    QLabel* descripcion_ = nullptr;
    ui::TextBox* serie_ = nullptr;
    ui::TextBox* numero_ = nullptr;
    ui::MaskedEdit* fecha_ = nullptr;
    ui::TextBox* importe_ = nullptr;
    // Aceptar, then Salir.
    std::array<QPushButton*, 2> buttons_{};
};

// frmOtrasdet.
class FrmOtrasdet final : public payments::DetailForm {
public:
    explicit FrmOtrasdet(DetalleContexto context, QWidget* parent = nullptr);
    ui::TextBox* TxtNumRUC() const { return ruc_; }
    ui::TextBox* TxtRazon() const { return razon_; }
    ui::MaskedEdit* MkePeriodo() const { return periodo_; }
    ui::MaskedEdit* MskFec_donacion() const { return fecha_; }
    ui::TextBox* TxtMtoRetenido() const { return monto_; }
    ui::TextBox* txtTotItf() const { return itf_; }
    QPushButton* CmdITF(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

private:
    void lee();
    void muestra();
    void enfoca(bool grabado);

    // The model of a non-voucher entry; both FrmRet and FrmRetCab open this form.
    OtraForm form_;
    ui::TextBox* ruc_ = nullptr;
    ui::TextBox* razon_ = nullptr;
    ui::MaskedEdit* periodo_ = nullptr;
    ui::MaskedEdit* fecha_ = nullptr;
    ui::TextBox* monto_ = nullptr;
    ui::TextBox* itf_ = nullptr;
    // Aceptar, then Salir; only Aceptar calls the model.
    std::array<QPushButton*, 2> buttons_{};
};

} // namespace details::income
