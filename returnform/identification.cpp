/*
 * Fills and reacts to the identification part of the return form in ReturnEngine. The declarant's
 * number is offered as a combo for a new return (operacion 1) or shown as fixed text otherwise,
 * and boxes 801 to 803 are filled from the CONT table or from the chosen combo item. Combo clicks
 * are routed to their handlers: chooseItem always runs the handler, selectItem only when the index
 * changes. clickCmbRuc writes the declarant's number and name into context_ and the status, and
 * sets tab7736 to 0 when a return already exists under that key.
 */
#include "app/stored_boxes.h"
#include "app/taxpayers.h"
#include "platform/db/collation.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "returnform/return_engine.h"
#include "returnform/return_key.h"

namespace returnform {

void ReturnEngine::CargaIdent() {
    // Mode 1 offers the declarant list and mode 2 shows the context's number read-only; any other
    // mode changes nothing, the name boxes included.
    if (context_.operacion == 1) {
        controls_.setEnabled(Control::TxtNumRuc, false);
        controls_.setVisible(Control::TxtNumRuc, false);
        controls_.setEnabled(Control::CmbRuc, true);
        controls_.setVisible(Control::CmbRuc, true);
    } else if (context_.operacion == 2) {
        controls_.setEnabled(Control::CmbRuc, false);
        controls_.setVisible(Control::CmbRuc, false);
        controls_.setEnabled(Control::TxtNumRuc, false);
        controls_.setText(Control::TxtNumRuc, context_.ruc);
        controls_.setVisible(Control::TxtNumRuc, true);
    } else {
        return;
    }
    // The name boxes are disabled in both modes and are filled by clickCmbRuc or CargaNombre.
    for (int n : {801, 802, 803})
        boxes_.setEnabled(n, false);
}

void ReturnEngine::CargaNombre() {
    // Looks up rows with document type 6 whose trimmed document number equals context_.ruc; only
    // the first row returned is used.
    const db::Recordset rs = database().query(
        QStringLiteral("SELECT [Apellido_p], [Apellido_m], [Nombre_1], [nombre_2] FROM [CONT] "
                       "WHERE [tip_doc_d] = 6 AND ") +
            db::trimmedKeyEquals(QStringLiteral("[Doc_id_d]")),
        {context_.ruc});
    // No matching taxpayer leaves boxes 801 to 803 as they were.
    if (rs.empty())
        return;
    boxes_.setText(801, rs.text(0, 0));
    boxes_.setText(802, rs.text(0, 1));
    boxes_.setText(803, app::NombresContribuyente(rs.text(0, 2), rs.text(0, 3)));
}

void ReturnEngine::chooseItem(Control combo, int index) {
    controls_.setListIndex(combo, index);
    clickCombo(combo);
}

void ReturnEngine::selectItem(Control combo, int index) {
    // Re-selecting the current index runs no handler, so clickDocType does not clear a box already
    // filled.
    if (controls_[combo].listIndex == index)
        return;
    controls_.setListIndex(combo, index);
    clickCombo(combo);
}

// A combo with no number box (numberBoxOf gives 0) and no handler of its own is ignored.
void ReturnEngine::clickCombo(Control combo) {
    if (combo == Control::CmbRuc)
        clickCmbRuc();
    else if (combo == Control::cboProfesion)
        clickProfesion();
    else if (numberBoxOf(combo) != 0)
        clickDocType(combo);
}

namespace {
int lengthAt(const QString& item, qsizetype position) {
    // The position is 1-based, as in vb::Mid, and the two characters are trimmed before Val.
    const vb::Decimal value = vb::Val(vb::Trim(vb::Mid(item, position, 2)));
    return static_cast<int>(value.toInt64());
}
} // namespace

// The item: the taxpayer number in characters 1 to 13, the three name parts from character 14
// each followed by one blank, padding, and the lengths of the parts as two digits each at the end.
void ReturnEngine::clickCmbRuc() {
    const QString item = controls_.text(Control::CmbRuc);
    if (!vb::Trim(item).isEmpty()) {
        const qsizetype size = item.size();
        // For an item of 60 characters the lengths are read at positions 55, 57 and 59, which are
        // the last six characters.
        const int l1 = lengthAt(item, size - 5);
        const int l2 = lengthAt(item, size - 3);
        const int l3 = lengthAt(item, size - 1);
        // With l1 = 7, the first part is characters 14 to 20; after one blank the second starts at
        // 22, and with l2 = 5 the third starts at 28.
        boxes_.setText(801, vb::Trim(vb::Mid(item, 14, l1)));
        boxes_.setText(802, vb::Mid(item, l1 + 15, l2));
        boxes_.setText(803, vb::Mid(item, l1 + l2 + 16, l3));
        context_.nombre =
            boxes_.text(801) + QLatin1Char(' ') + boxes_.text(802) + QStringLiteral(", ") + boxes_.text(803);
        // Only the first 11 characters are kept, trimmed, as the declarant's number.
        context_.ruc = vb::Trim(vb::Left(item, 11));
        // Copies the current status so that only the number and the name change.
        StatusValues status = status_;
        status.numdoc = context_.ruc;
        status.razonsocial = vb::Trim(context_.nombre);
        setStatus(status);
    }
    // The existing-return check runs only for a new return with a database, and runs even when the
    // item is blank.
    if (context_.operacion != 1 || !context_.database)
        return;
    if (app::ExisteDeclaracion(database(), returnKey(context_, vb::Trim(vb::Left(item, 11)))))
        controls_.setValue(Control::tab7736, 0);
}

void ReturnEngine::clickProfesion() {
    // The profession text is up to 60 characters of the item, taken from character 7 and trimmed.
    controls_.setText(Control::txtProfesion, vb::Trim(vb::Mid(controls_.text(Control::cboProfesion), 7, 60)));
}

void ReturnEngine::clickDocType(Control combo) {
    const int box = numberBoxOf(combo);
    const QString code = vb::Left(controls_.text(combo), 2);
    // The length follows the code normalised through Val and CStr, so "06" is looked up as "6".
    boxes_.setMaxLength(box, context_.LongitudDocumento(vb::CStr(vb::Val(code))));
    // While loading, only the length is set, so the loaded number is not cleared.
    if (cargando_)
        return;
    boxes_.setEnabled(box, !vb::Trim(code).isEmpty());
    boxes_.setText(box, QString());
}

} // namespace returnform
