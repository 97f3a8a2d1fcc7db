#pragma once

#include <QDialog>

namespace app {

// The about box: the family and product names, the version text and the date of the last update
// of the program's reference data (PARAM "856" of form "7724").
class frmAcercade : public QDialog {
    Q_OBJECT

public:
    explicit frmAcercade(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// Shows the about box modally over the owner.
void MostrarAcercaDe(QWidget* owner);

} // namespace app
