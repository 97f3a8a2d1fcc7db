#pragma once

#include "app/session.h"
#include "platform/ui/form_dialog.h"
#include "printing/printed_return/printed_return.h"

#include <QPointer>
#include <map>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace ui {
class BoundGrid;
}

namespace printing {

// The print dialog: the saved returns (the sent ones when historico) to choose from, what to
// print of the chosen one, and the commands that write its report and preview or print it.
class frmImprimir : public ui::FormDialog {
    Q_OBJECT

public:
    // session: the database the returns are listed from and printed out of, the user whose
    // taxpayers are listed, the report folder; barra: the main window's status bar, which shows
    // the chosen return (none in tests).
    frmImprimir(const app::Session& session, bool historico, QWidget* parent = nullptr,
                QObject* barra = nullptr);

    ui::BoundGrid& grdContrib() { return *grid_; }
    QRadioButton& OptImp(int index) { return *options_.at(index); }      // 3, 4, 5
    QCheckBox& chkanexos7716(int index) { return *annexes_.at(index); }  // 1-3, 5-8
    QPushButton& CmdImprimir(int index) { return *commands_.at(index); } // 0, 1, 2

    EleccionImpresion eleccion() const;

protected:
    bool event(QEvent* event) override;

private:
    void eligeOpcion();
    void imprime(bool preliminar);
    void filaActual();

    const app::Session session_;
    bool historico_;
    QPointer<QObject> barra_;
    ui::BoundGrid* grid_;
    std::map<int, QRadioButton*> options_;
    std::map<int, QCheckBox*> annexes_;
    std::map<int, QPushButton*> commands_;
};

// The entry of the main window's print commands: "&Imprimir" of "&Declaraciones" and the toolbar
// button pass false, "&Imprimir" of "Declaraciones &Enviadas" true. Shows the print dialog
// modally over the session's database.
void abreImpresion(QWidget* parent, const app::Session& session, bool historico, QObject* barra = nullptr);

} // namespace printing
