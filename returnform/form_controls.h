#pragma once

#include "returnform/box_catalogue.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace returnform {

// The form's controls other than the boxes whose state the rules read or set. The window binds
// one widget to each; the names are the form's.
enum class Control : std::uint8_t {
    // Identification fields
    CmbRuc,       // declarant combo (new return); items begin with the taxpayer number
    TxtNumRuc,    // declarant's number (existing return)
    cboProfesion, // profession combo; items begin with the code
    txtProfesion, // description of the chosen profession
    MkeFecNac,    // spouse's birth date (box 234), "__/__/____" when empty
    TxtTelefono,  // box 028, at most 10 characters
    TxtMail,      // boxes 580 to 582, at most 45 characters
    txtOrden,     // order number of a sent return, at most 10 characters
    txtVerifica,  // its two check digits
    // Document-type combos, by the box number of the combo
    cmbtipdoc204,
    cmbtipdoc205,
    cmbtipdoc206,
    cmbtipdoc224,
    cmbtipdoc225,
    cmbtipdoc226,
    cmbtipdoc227,
    cmbtipdoc235,
    cmbtipdoc301,
    // Frames
    fraTipoRenta,
    fraTipo,
    fraAmazonia,
    FraLegal,
    fraDoc,
    fraCondominios,
    Frame8,
    Frame9,
    Frame5, // "Archivo personalizado", the custom-file options
    frmOrden,
    fraDeuda1,
    fraDeuda2,
    fraDeuda3,
    // Labels
    Label3_0,
    Label3_1,
    lblNumSum,
    LblTotalFid,
    // Buttons
    Cmdgeneral0, // "V&alidar"
    Cmdgeneral1, // "&Grabar"
    Cmdgeneral2, // "&Salir"
    Cmdgeneral3, // "Archivo personalizado"
    CmdDividendos0,
    CmdDividendos1,
    CmdDividendos2,
    cmdFideicomisos3,
    cmdFideicomisos4,
    cmdFideicomisos5,
    cmdCondominio0, // "Nuevo"
    cmdCondominio1, // "Eliminar"
    // Tabs of tab7736 (enabled: selectable) and the control itself (value: the tab shown)
    tab7736,
    tab7736Tab0,
    tab7736Tab1,
    tab7736Tab2,
    tab7736Tab3,
    tab7736Tab4,
    // Debt scroll bar (value 1 or 2)
    hsDeuda,
    Count
};
inline constexpr int kControlCount = static_cast<int>(Control::Count);

// The document-type combo of a box number (204, 205, 206, 224 to 227, 235, 301); empty for others.
std::optional<Control> cmbtipdoc(int n);
// The box holding the document number of a document-type combo (204 gives 208, 301 gives 302).
int numberBoxOf(Control docTypeCombo);
// Every document-type combo, in box order.
std::span<const Control> docTypeCombos();

// What the rules read and set of one control. A combo's text is its chosen item ("" when none).
struct ControlProps {
    QString text;
    QStringList items; // combos only
    int listIndex = -1;
    std::uint32_t backColor = colour::kWhite;
    int value = 0; // tab shown, scroll-bar position
    int maxLength = 0;
    bool enabled = true;
    bool visible = true;
    bool locked = false;
};

// The option groups of the form; each may have no option chosen.
enum class OptionGroup : std::uint8_t {
    optTipoRenta, // 1 capital, 2 work and foreign source, 3 both
    OptRectifica, // 0 "No", 1 "Si"
    optSom,       // custom file: 0 "No", 1 "Si"
    optInmueble,  // rent paid: 1 "Si", 2 "No"
    optPor,       // 1 "Personal", 2 "Sociedad Conyugal"
    OptElabora,   // 1 "Contribuyente", 2 "Representante Legal"
    optCondomino, // 0 "No", 1 "Si"
    optExonera,   // 0 "No", 1 "Si"
    optInafecta,  // 0 "No", 1 "Si"
    Count
};
inline constexpr int kOptionGroupCount = static_cast<int>(OptionGroup::Count);

// The indexes of a group's options (0 and 1, or 1 to 3, or 1 and 2).
bool isOptionIndex(OptionGroup group, int index);

struct OptionGroupState {
    std::optional<int> chosen;
    std::array<bool, 4> enabled{true, true, true, true}; // by option index
};

// The controls and option groups of the form, without widgets. Listeners hear of every change.
class FormControls {
public:
    using ControlListener = std::function<void(Control)>;
    using OptionListener = std::function<void(OptionGroup)>;

    FormControls();

    const ControlProps& operator[](Control c) const { return controls_[static_cast<int>(c)]; }
    const QString& text(Control c) const { return (*this)[c].text; }
    bool enabled(Control c) const { return (*this)[c].enabled; }
    bool visible(Control c) const { return (*this)[c].visible; }

    void setText(Control c, const QString& text);
    void setEnabled(Control c, bool value);
    void setVisible(Control c, bool value);
    void setBackColor(Control c, std::uint32_t value);
    void setValue(Control c, int value);
    void setMaxLength(Control c, int value);
    void setLocked(Control c, bool value);
    // Combos: the items and the chosen one; choosing -1 leaves no item chosen and the text empty.
    void setItems(Control c, QStringList items);
    void setListIndex(Control c, int index);

    const OptionGroupState& option(OptionGroup g) const { return options_[static_cast<int>(g)]; }
    std::optional<int> chosen(OptionGroup g) const { return option(g).chosen; }
    bool isChosen(OptionGroup g, int index) const { return chosen(g) == index; }
    // Sets the chosen option without running any click handling (none: nothing chosen).
    void setChosen(OptionGroup g, std::optional<int> index);
    void setOptionEnabled(OptionGroup g, int index, bool value);

    void addControlListener(ControlListener listener) { controlListeners_.push_back(std::move(listener)); }
    void addOptionListener(OptionListener listener) { optionListeners_.push_back(std::move(listener)); }

private:
    ControlProps& props(Control c) { return controls_[static_cast<int>(c)]; }
    void changed(Control c);

    std::array<ControlProps, kControlCount> controls_;
    std::array<OptionGroupState, kOptionGroupCount> options_;
    std::vector<ControlListener> controlListeners_;
    std::vector<OptionListener> optionListeners_;
};

} // namespace returnform
