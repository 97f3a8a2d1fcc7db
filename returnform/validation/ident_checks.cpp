/*
 * Checks the identification tab of an open return and reports what is missing or wrong there.
 * ValIdent drives the checks: for a new return (operacion 1) it first refuses a declarant who
 * already has a saved return of the period. Otherwise it stores that declarant in the context,
 * shows the period and calls CargaTasas, and only then runs identFaults, whose last check reads
 * the context's declarant. Listing mode turns every fault into a line, while interactive mode
 * stops at the first; DejaIdentificacion runs interactive mode and then locks controls.
 */
#include "returnform/validation/ident_checks.h"

#include "app/stored_boxes.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "returnform/app_context.h"
#include "returnform/messages.h"
#include "returnform/validation/suffixes.h"
#include "schema/return_key.h"

namespace returnform::validation {

namespace {

// The combo's first 11 characters, trimmed, are taken as the declarant's number; with nothing
// chosen the result is empty, which identFaults reports for a new return.
QString chosenDeclarant(const ReturnEngine& engine) {
    return vb::Trim(vb::Left(engine.controls().text(Control::CmbRuc), 11));
}

void showIdentificationTab(ReturnEngine& engine) {
    engine.controls().setValue(Control::tab7736, 0);
}

// The main window's status bar shows the return's period.
void showPeriod(ReturnEngine& engine) {
    StatusValues status = engine.status();
    status.periodo_ejercicio = engine.context().periodo;
    engine.setStatus(status);
}

const db::Database& databaseOf(const ReturnEngine& engine) {
    // A return opened without a database throws here instead of being dereferenced, for the
    // duplicate test and Obliga alike.
    const db::Database* database = engine.context().database;
    if (database == nullptr)
        throw std::logic_error("the return has no database");
    return *database;
}

// A saved return of the declarant and period, of any week.
bool savedReturnExists(const ReturnEngine& engine, const QString& ruc) {
    return app::ExisteDeclaracion(databaseOf(engine), {.ruc = ruc, .periodo = engine.context().periodo});
}

} // namespace

bool ValIdent2(ReturnEngine& engine, Prompts& prompts) {
    // Any return other than a new one passes at once without a lookup; a new one fails only when
    // the lookup finds a saved return.
    if (engine.context().operacion != 1 || !savedReturnExists(engine, chosenDeclarant(engine)))
        return true;
    showIdentificationTab(engine);
    showPeriod(engine);
    prompts.message(QString::fromUtf16(kFormularioYaExiste), Prompts::Icon::Critical);
    return false;
}

bool Obliga(const ReturnEngine& engine, const QString& ruc) {
    const schema::ReturnKey key{.ruc = ruc, .periodo = engine.context().periodo};
    // LIMIT 1 because only presence matters: a single import row of the key makes the answer true.
    return !databaseOf(engine)
                .query(QStringLiteral("SELECT 1 FROM [TMP_F7716IMPORTA] WHERE ") + key.condition() +
                           QStringLiteral(" LIMIT 1"),
                       key.values())
                .empty();
}

std::vector<IdentFault> identFaults(ReturnEngine& engine) {
    const FormControls& controls = engine.controls();
    std::vector<IdentFault> faults;
    // Faults are collected rather than returned early, so with tabFirst the tab switches as each
    // such check fails, even in listing mode.
    const auto fail = [&](const char16_t* message, bool tabFirst, std::optional<Control> focus = {},
                          bool withSuffix = true) {
        if (tabFirst)
            showIdentificationTab(engine);
        faults.push_back({QString::fromUtf16(message), withSuffix, focus});
    };
    if (engine.context().operacion == 1 && chosenDeclarant(engine).isEmpty())
        fail(u"Debe seleccionar un declarante", true, Control::CmbRuc);
    // This message names its place already.
    if (!controls.chosen(OptionGroup::optTipoRenta))
        fail(kSinTipoRenta, false, {}, false);
    if (!controls.chosen(OptionGroup::optSom))
        fail(u"Indique si va usar el archivo personalizado ", true);
    if (!controls.chosen(OptionGroup::OptRectifica))
        fail(u"Indique si es rectificatoria", true);
    const QString& telefono = controls.text(Control::TxtTelefono);
    // Val catches an all-zero number such as "000000", which the length rule lets through; "0"
    // fails both this rule and the next, giving two faults.
    if (!vb::Trim(telefono).isEmpty() && vb::Val(telefono).isZero())
        fail(u"El teléfono no puede ser cero", false, Control::TxtTelefono);
    // Length is measured on the untrimmed text, so "   " escapes the zero rule (trimmed empty) yet
    // fails here with size 3.
    if (!telefono.isEmpty() && telefono.size() < 6)
        fail(u"Ingrese correctamente el teléfono", false, Control::TxtTelefono);
    // Reads the context's declarant, which ValIdent has just set for a new return; option 1 of
    // optSom is the answer that requires the import.
    if (controls.isChosen(OptionGroup::optSom, 1) && !Obliga(engine, engine.context().ruc))
        fail(u"Si indicó que utilizará la información proporcionada por KAVEL debe importar el archivo "
             u"personalizado",
             false);
    return faults;
}

IdentResult ValIdent(ReturnEngine& engine, const QString& modo, Prompts& prompts) {
    const bool listing = modo == u"0";
    IdentResult result;
    if (engine.context().operacion == 1) {
        const QString ruc = chosenDeclarant(engine);
        if (savedReturnExists(engine, ruc)) {
            showIdentificationTab(engine);
            showPeriod(engine);
            const QString message = QString::fromUtf16(kFormularioYaExiste);
            prompts.message(message, Prompts::Icon::Critical);
            if (listing)
                result.lines.push_back(message + QString::fromUtf16(kSufijoIdentificacion));
            result.ok = false;
            return result;
        }
        // The context takes the declarant only after the duplicate test passes, so a refused
        // declarant never reaches the import check or CargaTasas.
        engine.context().ruc = ruc;
        showPeriod(engine);
        CargaTasas(engine.context());
    }
    // identFaults runs every check even in interactive mode, where only the first fault is used.
    for (const IdentFault& fault : identFaults(engine)) {
        result.ok = false;
        if (listing) {
            result.lines.push_back(
                fault.withSuffix ? fault.message + QString::fromUtf16(kSufijoIdentificacion) : fault.message);
            continue;
        }
        showIdentificationTab(engine);
        prompts.message(fault.message, Prompts::Icon::Critical);
        result.focus = fault.focus;
        return result;
    }
    return result;
}

IdentResult DejaIdentificacion(ReturnEngine& engine, Prompts& prompts) {
    IdentResult result = ValIdent(engine, QStringLiteral("1"), prompts);
    if (!result.ok)
        return result;
    FormControls& c = engine.controls();
    // Both options of optSom are disabled so the yes answer can no longer change.
    if (c.isChosen(OptionGroup::optSom, 1)) {
        c.setOptionEnabled(OptionGroup::optSom, 0, false);
        c.setOptionEnabled(OptionGroup::optSom, 1, false);
    }
    if (c.isChosen(OptionGroup::OptRectifica, 0))
        c.setEnabled(Control::fraTipoRenta, false);
    if (engine.context().operacion == 1)
        c.setEnabled(Control::CmbRuc, false);
    return result;
}

} // namespace returnform::validation
