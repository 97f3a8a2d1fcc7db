#pragma once

#include "registers/register_rows.h"
#include "returnform/load/carga.h"

#include <QString>
#include <functional>
#include <vector>

class QBoxLayout;
class QDialog;
class QObject;
class QPushButton;
class QWidget;

namespace ui {
class BoundGrid;
}

// The pieces the registers' windows share.
namespace registers {

// Opens the return form modally on a return: the return form's own entry, or a stand-in in tests.
using AbreDeclaracion = std::function<void(QWidget* parent, const returnform::ReturnToLoad& ret)>;
// The return form's entry when none is given.
AbreDeclaracion abreDeclaracionPorDefecto(AbreDeclaracion abre);

// The grid's current row, read when called.
Fila filaDe(const ui::BoundGrid& grid);

// A fixed dialog without control box, minimise or maximise buttons, of the size in twips.
void dialogoFijo(QDialog& form, const QString& objectName, const QString& caption, int width, int height);

// Buttons named `prefix`(0), (1), ... with their captions, at the bottom right, none default.
std::vector<QPushButton*> botones(QWidget* parent, QBoxLayout* layout, const QString& prefix,
                                  const QStringList& captions);

// Shows the hourglass while it lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace registers
