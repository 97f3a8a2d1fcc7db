/*
 * Switches boxes and other controls of the return between the entered, assisted, off and read-only
 * looks by setting enabled, back colour and lock on the box model and the form controls.
 * Habcasilla, HabcasillaAsis, Descasilla and Descasilla2 each act on one box, and the section
 * procedures (the debt columns, Amazonia, Cuarta, Alquiler, the declaration type) call them over
 * fixed lists or over a section's boxes. The load flag cargando_ changes what the debt and rent
 * procedures touch. DesTodo turns the whole form into the read-only view of a sent return.
 */
#include "returnform/return_engine.h"

#include <algorithm>
#include <initializer_list>

namespace returnform {

// Opens a box for typing: enabled, unlocked, white.
void ReturnEngine::Habcasilla(int n) {
    boxes_.setEnabled(n, true);
    boxes_.setBackColor(n, colour::kWhite);
    boxes_.setLocked(n, false);
}

// Opens a box like Habcasilla but cyan, marking a box whose amount comes from a detail form.
void ReturnEngine::HabcasillaAsis(int n) {
    boxes_.setEnabled(n, true);
    boxes_.setBackColor(n, colour::kCyan);
    boxes_.setLocked(n, false);
}

// Closes a box and empties it; the text is cleared first, while the box is still enabled and
// unlocked.
void ReturnEngine::Descasilla(int n) {
    boxes_.setText(n, QString());
    Descasilla2(n);
}

// Closes a box but keeps its text, so an amount already shown stays visible.
void ReturnEngine::Descasilla2(int n) {
    boxes_.setEnabled(n, false);
    boxes_.setBackColor(n, colour::kButtonFace);
    boxes_.setLocked(n, true);
}

// Closes a box and empties it only when borra is 2; any other value keeps the text, as Descasilla2
// does.
void ReturnEngine::DescasillaRec(int n, int borra) {
    if (borra == 2)
        boxes_.setText(n, QString());
    Descasilla2(n);
}

namespace {

// One entry of a debt list: the box and which opening helper it gets.
struct Switch {
    int box;
    BoxState state; // Entered or Assisted
};

constexpr BoxState A = BoxState::Assisted;
constexpr BoxState E = BoxState::Entered;

// Column 1 of the debt section; the Rec list below is the same plus boxes 102 and 151 in front.
const std::initializer_list<Switch> kHabDeuda1 = {{154, A}, {156, E}, {133, A}, {157, A},
                                                  {160, E}, {162, E}, {166, E}};
const std::initializer_list<Switch> kHabDeuda2 = {{122, A}, {124, A}, {125, A}, {127, A}, {128, A}, {130, A},
                                                  {131, A}, {132, A}, {140, E}, {144, E}, {168, E}};
const std::initializer_list<Switch> kHabDeudaRec1 = {{102, A}, {151, A}, {154, A}, {156, E}, {133, A},
                                                     {157, A}, {160, E}, {162, E}, {166, E}};
// Boxes closed and emptied for column 1; the Rec variant adds 167.
const std::initializer_list<int> kDesDeuda1 = {153, 155, 154, 156, 133, 157, 159,
                                               160, 161, 162, 163, 164, 166};
const std::initializer_list<int> kDesDeudaRec1 = {153, 155, 167, 154, 156, 133, 157,
                                                  159, 160, 161, 162, 163, 164, 166};
const std::initializer_list<int> kDesDeuda2 = {120, 122, 124, 158, 125, 127, 128, 130, 131,
                                               132, 141, 140, 142, 144, 145, 146, 168};

// The two interest boxes, one in each debt column's list (163 in column 1, 145 in column 2).
bool isInterestBox(int n) {
    return n == 145 || n == 163;
}

} // namespace

// Any column other than 1 or 2 does nothing.
void ReturnEngine::HabDeuda(int column) {
    if (column != 1 && column != 2)
        return;
    for (const Switch& s : column == 1 ? kHabDeuda1 : kHabDeuda2)
        s.state == BoxState::Assisted ? HabcasillaAsis(s.box) : Habcasilla(s.box);
}

void ReturnEngine::HabDeudaRec(int column) {
    if (column == 1) {
        for (const Switch& s : kHabDeudaRec1)
            s.state == BoxState::Assisted ? HabcasillaAsis(s.box) : Habcasilla(s.box);
        return;
    }
    if (column != 2)
        return;
    // Column 2 of the Rec variant opens its own list instead of kHabDeuda2. Box 115 is typed in
    // only when optTipoRenta is 3, and otherwise comes from its detail form.
    for (int n : {107, 108, 111, 522, 519})
        HabcasillaAsis(n);
    controls_.isChosen(OptionGroup::optTipoRenta, 3) ? Habcasilla(115) : HabcasillaAsis(115);
    Habcasilla(116);
    for (int n : {117, 122, 124, 125, 127, 128, 130, 131, 132})
        HabcasillaAsis(n);
    for (int n : {140, 144, 168})
        Habcasilla(n);
}

// While the form loads, the interest boxes keep the state the loaded balances gave them.
void ReturnEngine::DesDeuda(int column) {
    if (column != 1 && column != 2)
        return;
    for (int n : column == 1 ? kDesDeuda1 : kDesDeuda2)
        if (!(cargando_ && isInterestBox(n)))
            Descasilla(n);
}

// Uses Descasilla2, so the boxes close but keep their amounts, unlike DesDeuda, which empties
// them.
void ReturnEngine::DesDeudaRec(int column) {
    if (column != 1 && column != 2)
        return;
    for (int n : column == 1 ? kDesDeudaRec1 : kDesDeuda2)
        if (!(cargando_ && isInterestBox(n)))
            Descasilla2(n);
}

namespace {
// The document-type combos of a section's document numbers.
std::vector<Control> combosOf(Section section) {
    // Keeps the order of docTypeCombos, taking only the combos whose number box belongs to the
    // section.
    std::vector<Control> out;
    for (Control c : docTypeCombos())
        if (boxInfo(numberBoxOf(c)).section == section)
            out.push_back(c);
    return out;
}

// An enabled combo gets the window colour.
void enableCombo(FormControls& controls, Control c) {
    controls.setEnabled(c, true);
    controls.setBackColor(c, colour::kWindow);
}
} // namespace

// Emptying the choice is a change of selection: the combo's click clears its number box.
void ReturnEngine::disableCombo(Control c) {
    selectItem(c, -1);
    controls_.setEnabled(c, false);
    controls_.setBackColor(c, colour::kGrey);
}

// The frame is enabled along with the boxes of the section.
void ReturnEngine::HabAmazonia() {
    controls_.setEnabled(Control::fraAmazonia, true);
    for (int n : boxesOf(Section::Amazonia))
        Habcasilla(n);
}

void ReturnEngine::DesAmazonia() {
    controls_.setEnabled(Control::fraAmazonia, false);
    for (int n : boxesOf(Section::Amazonia))
        Descasilla(n);
}

void ReturnEngine::HabCuarta() {
    for (int n : boxesOf(Section::Cuarta))
        Habcasilla(n);
    for (Control c : combosOf(Section::Cuarta))
        enableCombo(controls_, c);
}

// Combos are closed through disableCombo, so each one's emptied choice also clears its number box.
void ReturnEngine::DesCuarta() {
    for (int n : boxesOf(Section::Cuarta))
        Descasilla(n);
    for (Control c : combosOf(Section::Cuarta))
        disableCombo(c);
}

void ReturnEngine::HabAlquiler() {
    for (int n : boxesOf(Section::Alquiler))
        Habcasilla(n);
    for (Control c : combosOf(Section::Alquiler)) {
        enableCombo(controls_, c);
        // The load keeps the document types read from the return; later the emptied choice
        // clicks the combo, which clears and closes its number box until a type is chosen.
        if (!cargando_)
            selectItem(c, -1);
    }
}

void ReturnEngine::DesAlquiler() {
    for (int n : boxesOf(Section::Alquiler))
        Descasilla(n);
    for (Control c : combosOf(Section::Alquiler))
        disableCombo(c);
}

void ReturnEngine::HabTipDec() {
    controls_.setEnabled(Control::fraTipo, true);
}

// The optPor choice is cleared before the frame is disabled, so no option stays chosen inside a
// closed frame.
void ReturnEngine::DesTipDec() {
    controls_.setChosen(OptionGroup::optPor, std::nullopt);
    controls_.setEnabled(Control::fraTipo, false);
}

// Any value other than 1 or 2 leaves the frames as they are. Page 1 shows fraDeuda1 and fraDeuda2
// and hides fraDeuda3; page 2 does the reverse.
void ReturnEngine::Arregla(int page) {
    if (page != 1 && page != 2)
        return;
    controls_.setVisible(Control::fraDeuda1, page == 1);
    controls_.setVisible(Control::fraDeuda2, page == 1);
    controls_.setVisible(Control::fraDeuda3, page == 2);
}

namespace {
void grey(FormControls& controls, Control c) {
    controls.setEnabled(c, false);
    controls.setBackColor(c, colour::kGrey);
}
} // namespace

void ReturnEngine::DesTodo() {
    // The saved boxes and the names; the boxes with a detail form that shows what was sent stay
    // open.
    for (const BoxInfo& info : boxCatalogue()) {
        // Boxes saved as pieces of another value are left alone as well.
        if (info.keptInSentView || info.saving == Saving::Piece)
            continue;
        boxes_.setEnabled(info.number, false);
        boxes_.setBackColor(info.number, colour::kGrey);
    }
    controls_.setEnabled(Control::cboProfesion, false);
    for (Control c : docTypeCombos())
        grey(controls_, c);
    grey(controls_, Control::MkeFecNac);
    grey(controls_, Control::TxtTelefono);

    // Indexes 0 to 3 are filtered through isOptionIndex because setOptionEnabled throws for an
    // index a group does not have.
    for (OptionGroup g : {OptionGroup::optInmueble, OptionGroup::OptRectifica})
        for (int i = 0; i <= 3; ++i)
            if (isOptionIndex(g, i))
                controls_.setOptionEnabled(g, i, false);

    controls_.setVisible(Control::frmOrden, true);
    controls_.setVisible(Control::txtOrden, true);

    for (Control c : {Control::TxtNumRuc, Control::txtProfesion, Control::cboProfesion})
        controls_.setBackColor(c, colour::kGrey);

    controls_.setEnabled(Control::Cmdgeneral0, false);
    controls_.setEnabled(Control::Cmdgeneral3, false);
    pago_.setHabilitado(QStringLiteral("False"));

    for (Control c : {Control::CmdDividendos0, Control::CmdDividendos1, Control::CmdDividendos2,
                      Control::cmdFideicomisos3, Control::cmdFideicomisos4, Control::cmdFideicomisos5})
        controls_.setEnabled(c, false);
    for (OptionGroup g : {OptionGroup::optCondomino, OptionGroup::OptElabora, OptionGroup::optPor,
                          OptionGroup::optSom, OptionGroup::optExonera, OptionGroup::optInafecta})
        for (int i = 0; i <= 3; ++i)
            if (isOptionIndex(g, i))
                controls_.setOptionEnabled(g, i, false);
    for (Control c : {Control::fraDoc, Control::Frame8, Control::Frame9, Control::cmdCondominio0,
                      Control::cmdCondominio1})
        controls_.setEnabled(c, false);
    grey(controls_, Control::TxtMail);

    // Runs after the greying loop, so when optTipoRenta is 2 box 115 ends up open and cyan.
    if (controls_.isChosen(OptionGroup::optTipoRenta, 2))
        HabcasillaAsis(115);

    // Only when the return was recovered: the declarant combo is hidden and the save button and
    // the order fields are closed too.
    if (context_.recupera) {
        controls_.setVisible(Control::CmbRuc, false);
        controls_.setEnabled(Control::Cmdgeneral1, false);
        grey(controls_, Control::txtOrden);
        grey(controls_, Control::txtVerifica);
    }
}

} // namespace returnform
