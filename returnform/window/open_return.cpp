/*
 * Starts a new return: it resets the app's operation flags, builds an engine over the app's
 * context with shell prompts titled by the form's caption, fills that engine's starting lists,
 * then runs the return form modally over it.
 */
#include "returnform/window/open_return.h"

#include "app/combo_items.h"
#include "app/globals.h"
#include "app/taxpayers.h"
#include "platform/ui/shell.h"
#include "returnform/app_context.h"
#include "returnform/window/form_layout.h"
#include "returnform/window/frm7714.h"

namespace returnform::window {

namespace {

// Collects each item's text in the items' order.
QStringList texts(const std::vector<app::ComboItem>& items) {
    QStringList out;
    for (const app::ComboItem& item : items)
        out << item.text;
    return out;
}

} // namespace

// The full load of the working tables takes this one's place once it exists.
void preparaNueva(ReturnEngine& engine) {
    // The scope marks the filling as a load, so the form starts out loaded rather than modified.
    const ReturnEngine::LoadScope loading(engine);
    FormControls& controls = engine.controls();
    controls.setItems(Control::CmbRuc, texts(app::ItemsContribuyentes()));
    const QStringList types = texts(app::ItemsComboTipoDoc(1, true));
    // Every document-type combo gets the same list.
    for (Control combo : docTypeCombos())
        controls.setItems(combo, types);
    controls.setValue(Control::tab7736, 0);
    controls.setValue(Control::hsDeuda, 1);
}

void abreNueva(QWidget* parent) {
    app::giOperacion = 1;
    app::gbEnviada = false;
    app::gbCambioOrden = false;
    ReturnEngine engine(ReturnContextFromApp(), std::make_shared<ShellPrompts>(captionFrm7714()));
    preparaNueva(engine);
    // The form is declared after the engine, so it is destroyed first and its reference to the
    // engine stays valid for its whole life.
    Frm7714 form(engine, parent);
    ui::shell().runModal(form);
}

} // namespace returnform::window
