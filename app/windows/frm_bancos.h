#pragma once

#include "platform/ui/dialog_exit.h"

#include <cstdint>

class QPushButton;
class QStandardItemModel;
class QTableView;

namespace app {

// The lookup of one code list of PARAM, chosen by giConsulta: 1 professions, 2 banks, 3 the tax
// unit by date (newest first). The grid shows the formatted values; each cell keeps the value it
// was read with under Qt::UserRole.
class frmBancos : public ui::FormDialog {
    Q_OBJECT

public:
    explicit frmBancos(QWidget* parent = nullptr);

    QTableView* grdBancos() const { return grid_; }

protected:
    bool event(QEvent* e) override;

private:
    void Load();

    QTableView* grid_;
    QStandardItemModel* model_;
    QPushButton* cmdSalir_;
};

// Sets giConsulta and shows the lookup modally over the owner.
void MostrarConsulta(QWidget* owner, std::uint8_t consulta);

} // namespace app
