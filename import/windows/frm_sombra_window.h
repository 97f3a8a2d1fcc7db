#pragma once

#include "import/import_form.h"
#include "platform/ui/form_dialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace custom_import {

// The import form's window: binds its controls to FrmSombra. Linux has no drives: the drive list
// gives way to a text box with the current folder (Enter goes there); the folder list enters a
// folder on a double click or the space key, and Enter moves on to the next control.
class FrmSombraWindow final : public ui::FormDialog {
    Q_OBJECT

public:
    explicit FrmSombraWindow(FrmSombra& model, QWidget* parent = nullptr);

private:
    void build();
    void showFolder();
    void enterFolder(const QString& folder);
    void refresh();

    FrmSombra& model_;
    QLineEdit* txtCarpeta_ = nullptr;
    QListWidget* DirList_ = nullptr;
    QListWidget* flListaFiles_ = nullptr;
    QPushButton* CmdGrabar_ = nullptr;
    QPushButton* CmdCancelar_ = nullptr;
    QGroupBox* Frame3_ = nullptr;
    QLabel* lblbar1_ = nullptr;
    QProgressBar* pbar1_ = nullptr;
};

} // namespace custom_import
