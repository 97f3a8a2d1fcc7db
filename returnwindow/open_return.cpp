/*
 * Opens the return form. abreDeclaracion builds a ReturnEngine on the session and links its status
 * to the bar, then loads the return, using preparaNueva for a new one. Only after a load without a
 * database error does it build Frm7714 and run it modally. The engine lives on the stack until the
 * form closes.
 */
#include "returnwindow/open_return.h"

#include "app/status_bar.h"
#include "platform/ui/shell.h"
#include "returnform/app_context.h"
#include "returnform/load/carga.h"
#include "returnwindow/form_layout.h"
#include "returnwindow/frm7714.h"

#include <QPointer>

namespace returnform::window {

LoadResult preparaNueva(ReturnEngine& engine) {
    LoadResult loaded = CargaDeclaracion(engine, ReturnToLoad::nueva());
    // The two starting values are set inside a load scope, so they count as part of the load.
    const ReturnEngine::LoadScope loading(engine);
    FormControls& controls = engine.controls();
    controls.setValue(Control::tab7736, 0);
    controls.setValue(Control::hsDeuda, 1);
    return loaded;
}

void abreNueva(QWidget* parent, const app::Session& session, QObject* barra) {
    abreDeclaracion(parent, session, ReturnToLoad::nueva(), barra);
}

void muestraEnBarra(ReturnEngine& engine, QObject* barra) {
    // The QPointer lets a deleted bar be seen as null.
    engine.addStatusListener([&engine, barra = QPointer<QObject>(barra)] {
        const StatusValues& s = engine.status();
        app::escribeBarra(barra, {s.numdoc, s.razonsocial, s.formulario, s.periodo_ejercicio});
    });
}

void abreDeclaracion(QWidget* parent, const app::Session& session, const ReturnToLoad& ret, QObject* barra) {
    ReturnEngine engine(ReturnContextOn(session), std::make_shared<ShellPrompts>(captionFrm7714()));
    muestraEnBarra(engine, barra);
    LoadResult loaded;
    try {
        loaded = ret.mode == LoadMode::New ? preparaNueva(engine) : CargaDeclaracion(engine, ret);
    } catch (const db::DbError& e) {
        // The working tables could not be prepared: the form is not shown.
        engine.prompts().statementFailed(e);
        return;
    }
    Frm7714 form(engine, parent);
    form.setCaptions(loaded.captions);
    ui::shell().runModal(form);
}

} // namespace returnform::window
