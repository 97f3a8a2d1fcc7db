/*
 * Holds the form's non-box controls and option groups as plain property records, and tells
 * registered listeners of every change. A fixed table links each document-type combo to its box
 * and to the box of its document number; the free functions look it up and list the combos.
 * isOptionIndex defines which option indexes each group has, and the setters that take an index
 * reject any other. The constructor lays down the form as designed before any rule runs.
 */
#include "returnform/form_controls.h"

#include "returnform/assign.h"

#include <algorithm>

namespace returnform {
namespace {

struct DocTypeCombo {
    int box;
    Control control;
    int numberBox;
};

// One row per document-type combo, in box order; docTypeCombos returns the same controls in the
// same order.
constexpr std::array kDocTypeCombos{
    DocTypeCombo{204, Control::cmbtipdoc204, 208}, DocTypeCombo{205, Control::cmbtipdoc205, 209},
    DocTypeCombo{206, Control::cmbtipdoc206, 211}, DocTypeCombo{224, Control::cmbtipdoc224, 215},
    DocTypeCombo{225, Control::cmbtipdoc225, 217}, DocTypeCombo{226, Control::cmbtipdoc226, 218},
    DocTypeCombo{227, Control::cmbtipdoc227, 219}, DocTypeCombo{235, Control::cmbtipdoc235, 236},
    DocTypeCombo{301, Control::cmbtipdoc301, 302},
};

constexpr std::array kDocTypeControls{Control::cmbtipdoc204, Control::cmbtipdoc205, Control::cmbtipdoc206,
                                      Control::cmbtipdoc224, Control::cmbtipdoc225, Control::cmbtipdoc226,
                                      Control::cmbtipdoc227, Control::cmbtipdoc235, Control::cmbtipdoc301};

} // namespace

std::optional<Control> cmbtipdoc(int n) {
    for (const DocTypeCombo& c : kDocTypeCombos)
        if (c.box == n)
            return c.control;
    return std::nullopt;
}

// Returns 0 for a control that is not a document-type combo.
int numberBoxOf(Control docTypeCombo) {
    for (const DocTypeCombo& c : kDocTypeCombos)
        if (c.control == docTypeCombo)
            return c.numberBox;
    return 0;
}

std::span<const Control> docTypeCombos() {
    return kDocTypeControls;
}

// Every group not named here has options 0 and 1.
bool isOptionIndex(OptionGroup group, int index) {
    switch (group) {
    case OptionGroup::optTipoRenta:
        return index >= 1 && index <= 3;
    case OptionGroup::optInmueble:
    case OptionGroup::optPor:
    case OptionGroup::OptElabora:
        return index == 1 || index == 2;
    default:
        return index == 0 || index == 1;
    }
}

FormControls::FormControls() {
    // The form as designed.
    props(Control::MkeFecNac).text = QStringLiteral("__/__/____");
    props(Control::TxtTelefono).maxLength = 10;
    props(Control::TxtMail).maxLength = 45;
    props(Control::txtOrden).maxLength = 10;
    props(Control::txtOrden).visible = false;
    props(Control::txtVerifica).maxLength = 2;
    props(Control::txtProfesion).enabled = false;
    props(Control::TxtNumRuc).maxLength = 11;
    for (Control c : {Control::fraAmazonia, Control::frmOrden})
        props(c).visible = false;
    for (Control c : {Control::fraDoc, Control::fraCondominios, Control::Cmdgeneral3, Control::cmdCondominio0,
                      Control::cmdCondominio1})
        props(c).enabled = false;
    // The combos of boxes 224 to 227 start hidden; the other document-type combos start visible.
    for (Control c :
         {Control::cmbtipdoc224, Control::cmbtipdoc225, Control::cmbtipdoc226, Control::cmbtipdoc227})
        props(c).visible = false;
    for (Control c : kDocTypeControls)
        props(c).backColor = colour::kWindow;
    props(Control::hsDeuda).value = 1;
    // The debt section opens on the first view of the scroll bar: the balance frame waits for the
    // second.
    props(Control::fraDeuda3).visible = false;
    props(Control::Label3_0).text = QStringLiteral("Rentas de Capital - Primera Categoría");
    props(Control::Label3_1).text = QStringLiteral("Rentas de Trabajo y/o Fuente Extranjera");
}

void FormControls::changed(Control c) {
    for (const ControlListener& listener : controlListeners_)
        listener(c);
}

// Each setter notifies listeners only when assign reports that the value changed, so writing the
// same value twice notifies once.
void FormControls::setText(Control c, const QString& text) {
    if (assign(props(c).text, text))
        changed(c);
}

void FormControls::setEnabled(Control c, bool value) {
    if (assign(props(c).enabled, value))
        changed(c);
}

void FormControls::setVisible(Control c, bool value) {
    if (assign(props(c).visible, value))
        changed(c);
}

void FormControls::setBackColor(Control c, std::uint32_t value) {
    if (assign(props(c).backColor, value))
        changed(c);
}

void FormControls::setValue(Control c, int value) {
    if (assign(props(c).value, value))
        changed(c);
}

void FormControls::setMaxLength(Control c, int value) {
    if (assign(props(c).maxLength, value))
        changed(c);
}

void FormControls::setLocked(Control c, bool value) {
    if (assign(props(c).locked, value))
        changed(c);
}

void FormControls::setItems(Control c, QStringList items) {
    // Always notifies, and the new list starts with nothing chosen and an empty text.
    ControlProps& p = props(c);
    p.items = std::move(items);
    p.listIndex = -1;
    p.text.clear();
    changed(c);
}

void FormControls::setListIndex(Control c, int index) {
    ControlProps& p = props(c);
    // Only -1 (nothing chosen) through the last item index are accepted; other indexes throw.
    // Listeners hear even when the same index is chosen again.
    if (index < -1 || index >= p.items.size())
        throw std::out_of_range("Frm7714: no such item in the combo");
    p.listIndex = index;
    p.text = index < 0 ? QString() : p.items.at(index);
    changed(c);
}

void FormControls::setChosen(OptionGroup g, std::optional<int> index) {
    // An empty choice is always accepted; a chosen index must belong to the group.
    if (index && !isOptionIndex(g, *index))
        throw std::out_of_range("Frm7714: no such option in the group");
    OptionGroupState& s = options_[static_cast<int>(g)];
    if (assign(s.chosen, index))
        for (const OptionListener& listener : optionListeners_)
            listener(g);
}

void FormControls::setOptionEnabled(OptionGroup g, int index, bool value) {
    if (!isOptionIndex(g, index))
        throw std::out_of_range("Frm7714: no such option in the group");
    OptionGroupState& s = options_[static_cast<int>(g)];
    // The enabled array has four slots, indexes 0 to 3, which covers every index isOptionIndex
    // allows.
    if (assign(s.enabled[index], value))
        for (const OptionListener& listener : optionListeners_)
            listener(g);
}

} // namespace returnform
