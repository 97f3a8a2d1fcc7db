#pragma once

#include "platform/ui/form_dialog.h"

namespace app {

// The about box: the family and product names, the version text and the date of the last update
// of the program's reference data (PARAM "856" of form "7724").
class frmAcercade : public ui::FormDialog {
    Q_OBJECT

public:
    explicit frmAcercade(QWidget* parent = nullptr);
};

// Shows the about box modally over the owner.
void MostrarAcercaDe(QWidget* owner);

} // namespace app
