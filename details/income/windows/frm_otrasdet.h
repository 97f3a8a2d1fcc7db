#pragma once

#include "details/common/windows/detail_form.h"
#include "details/income/other_form.h"

#include <array>

class QPushButton;

namespace ui {
class MaskedEdit;
class TextBox;
} // namespace ui

namespace details::income {

// frmOtrasdet.
class FrmOtrasdet final : public details::DetailForm {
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
    // The field the focus takes after "&Aceptar" saved (the next entry) or refused (the
    // field of the failing check); none when there is none.
    QWidget* campoTras(bool grabado) const;

    OtraForm form_;
    ui::TextBox* ruc_ = nullptr;
    ui::TextBox* razon_ = nullptr;
    ui::MaskedEdit* periodo_ = nullptr;
    ui::MaskedEdit* fecha_ = nullptr;
    ui::TextBox* monto_ = nullptr;
    ui::TextBox* itf_ = nullptr;
    std::array<QPushButton*, 2> buttons_{};
};

} // namespace details::income
