#pragma once

#include "platform/db/database.h"
#include "platform/ui/form_dialog.h"

#include <cstdint>

class QPushButton;
class QStandardItemModel;
class QTableView;

namespace app {

// The lookup of one code list of PARAM in the database, chosen by `consulta`: 1
// professions, 2 banks, 3 the tax unit by date (newest first); any other shows nothing. The grid shows the
// formatted values; each cell keeps the value it was read with under Qt::UserRole.
class frmBancos : public ui::FormDialog {
    Q_OBJECT

public:
    frmBancos(const db::Database& base, std::uint8_t consulta, QWidget* parent = nullptr);

    QTableView* grdBancos() const { return grid_; }
    std::uint8_t consulta() const { return consulta_; }

protected:
    bool event(QEvent* e) override;

private:
    void Load(const db::Database& base);

    std::uint8_t consulta_;
    QTableView* grid_;
    QStandardItemModel* model_;
    QPushButton* cmdSalir_;
};

// Shows the lookup modally over the owner.
void MostrarConsulta(QWidget* owner, const db::Database& base, std::uint8_t consulta);

} // namespace app
