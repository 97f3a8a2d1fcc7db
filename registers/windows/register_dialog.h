#pragma once

#include "platform/ui/form_dialog.h"
#include "registers/windows/register_widgets.h"

#include <QPointer>
#include <QStringList>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {
class BoundGrid;
}

namespace registers {

// What both registers are: a fixed dialog with a frame holding a label and the grid grdContrib,
// the buttons CmdOpciones(i) below, the session (its database, user and period), the main window's
// status bar to write and the return form to open. It closes only by its "&Salir" (Escape presses it) and
// re-reads its rows whenever it becomes active.
class RegisterDialog : public ui::FormDialog {
    Q_OBJECT

public:
    // The layout of a register.
    struct Forma {
        QString objectName;
        QString caption;
        int width = 0; // twips
        int height = 0;
        QString frame;
        QString label;
        QStringList buttons;
        int salir = 1; // the button that leaves
    };

    ui::BoundGrid& grdContrib() { return *grid_; }
    QPushButton& CmdOpciones(int index) { return *buttons_.at(static_cast<std::size_t>(index)); }
    QGroupBox& Frame1() { return *frame_; }
    QLabel& Label1() { return *label_; }

    // Every time the register becomes the active form.
    virtual void Activate() = 0;
    // Whether the register can be used: not while a form it opened is open.
    bool habilitado() const;

protected:
    RegisterDialog(const Forma& forma, const app::Session& session, QObject* barra, AbreDeclaracion abre,
                   QWidget* parent);

    // The register's contents, not the dialog: a form it opens as its child must stay usable.
    void habilita(bool on);
    // Binds the rows of the query; an empty list disables the grid.
    void abreFilas(const QString& sql, const QVariantList& params);

    bool event(QEvent* e) override;

    const app::Session session_;
    db::Database& base_;
    QPointer<QObject> barra_;
    AbreDeclaracion abre_;
    QGroupBox* frame_;
    QLabel* label_;
    ui::BoundGrid* grid_;
    std::vector<QPushButton*> buttons_;
};

} // namespace registers
