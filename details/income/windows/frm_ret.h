#pragma once

#include "details/common/windows/list_window.h"
#include "details/income/list_form.h"

class QLabel;
class QPushButton;

namespace ui {
class TableGrid;
} // namespace ui

namespace details::income {

// frmRet: the list window over descripcionRet, with the box number and, for box 522, the
// bank-certificate note.
class FrmRet final : public details::ListWindow {
public:
    explicit FrmRet(const ListaContexto& context, QWidget* parent = nullptr);
    QPushButton* CmdDividendos(int index) const { return CmdITF(index); }
    ui::TableGrid* Grid_Dividendos() const { return Grid_ITF(); }
    QLabel* LblCtd_Retenciones() const { return LblCtd_ITF(); }
    QLabel* LblTotal_Retencion() const { return lblTotal_ITF(); }

private:
    void abre(const Apertura& apertura);
};

} // namespace details::income
