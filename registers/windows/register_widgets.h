#pragma once

#include "app/session.h"
#include "registers/register_rows.h"
#include "returnform/return_to_load.h"

#include <QString>
#include <functional>

class QDialog;
class QObject;
class QWidget;

namespace ui {
class BoundGrid;
}

// The pieces the registers' windows share.
namespace registers {

// Opens the return form modally on a return: the return form's own entry, or a stand-in in tests.
using AbreDeclaracion = std::function<void(QWidget* parent, const returnform::ReturnToLoad& ret)>;
// The return form's entry in the session when none is given.
AbreDeclaracion abreDeclaracionPorDefecto(AbreDeclaracion abre, const app::Session& session);

// The grid's current row, read when called.
Fila filaDe(const ui::BoundGrid& grid);

// A fixed form of the size in twips.
void dialogoFijo(QDialog& form, const QString& objectName, const QString& caption, int width, int height);

} // namespace registers
