#pragma once

#include "details/common/windows/detail_form.h"
#include "details/income/voucher_form.h"

#include <array>

class QLabel;
class QPushButton;

namespace ui {
class ComboBox;
class MaskedEdit;
class TextBox;
} // namespace ui

namespace details::income {

// frmRetDet.
class FrmRetDet final : public details::DetailForm {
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
    // The field the focus takes after "&Aceptar" saved (the next entry) or refused (the
    // field of the failing check); none when there is none.
    QWidget* campoTras(bool grabado) const;

    ComprobanteForm form_;
    ui::MaskedEdit* periodo_ = nullptr;
    ui::ComboBox* tipo_ = nullptr;
    QLabel* descripcion_ = nullptr;
    ui::TextBox* serie_ = nullptr;
    ui::TextBox* numero_ = nullptr;
    ui::MaskedEdit* fecha_ = nullptr;
    ui::TextBox* importe_ = nullptr;
    std::array<QPushButton*, 2> buttons_{};
};

} // namespace details::income
