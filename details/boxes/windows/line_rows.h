#pragma once

#include <QString>
#include <functional>
#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace ui {
class TextBox;
} // namespace ui

// The pieces every box detail window shares: its lines, the total and the two buttons.
namespace details::boxes {

// One row: the bold box-number label ("" for none), the caption and the amount.
struct LineRow {
    QString numero;
    QString caption;
};

struct LineRows {
    std::vector<ui::TextBox*> TxtMonto;
    std::vector<QLabel*> lbl117;
    ui::TextBox* TxtTotal = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* CmdGrabar = nullptr;
    QPushButton* cmdCancelar = nullptr;
};

// Lays the rows out in `grid`, then the total under them (at `totalAt`, the rows after it
// below the total) and the buttons "&Aceptar" and "&Cancelar" under everything.
LineRows construyeLineas(QWidget* parent, QGridLayout* grid, const std::vector<LineRow>& rows,
                         const QString& totalCaption, int totalAt);

// A typed line: plain digits while it has the focus (10 at most), separators once left (13),
// digits only, Enter moving on, no paste by the refused gestures.
void enlazaLinea(ui::TextBox& box);
// The norm line: every key swallowed, Delete cancelled; Enter, a digit or a double click opens
// the norm list through `abre`.
void enlazaNorma(ui::TextBox& box, std::function<void()> abre);
// The sent view's buttons: "&Aceptar" disabled, the cancel button reads "&Salir".
void modoEnviada(LineRows& rows);

} // namespace details::boxes
