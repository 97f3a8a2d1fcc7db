#pragma once

#include "returnform/load/carga.h"

#include <QString>
#include <vector>

// The saved box rows of a return put back into the form's boxes and controls.
namespace returnform {

// One stored row: the box number as stored (three digits) and its value.
struct BoxRow {
    QString casilla;
    QString valor;
};

// The open return's rows (DET, or HDET of the sending of a sent return), in ascending box order.
std::vector<BoxRow> leeCasillas(const ReturnContext& context);

// Puts each row into its box or control, in the given order (the pieces of a name or an address
// are joined in that order). A value that cannot be read, or a row of no box, is left as stored
// or passed over and returned; the rest goes on.
std::vector<UnreadableValue> cargaCasillas(ReturnEngine& engine, const std::vector<BoxRow>& rows);

} // namespace returnform
