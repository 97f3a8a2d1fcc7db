#pragma once

#include "platform/db/database.h"
#include "platform/ui/form_dialog.h"

namespace app {

// The about box: the family and product names, the version text and the date of the last update
// of the program's reference data (PARAM "856" of form "7724") in the database.
class frmAcercade : public ui::FormDialog {
    Q_OBJECT

public:
    explicit frmAcercade(const db::Database& base, QWidget* parent = nullptr);
};

// Shows the about box modally over the owner.
void MostrarAcercaDe(QWidget* owner, const db::Database& base);

} // namespace app
