#pragma once

#include "returnform/form_controls.h"
#include "returnform/return_engine.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace returnform::validation {

// The message of a new return whose declarant already has a saved return of the period.
inline constexpr char16_t kFormularioYaExiste[] =
    u"El formulario que desea ingresar ya existe, elija la opción Modificar formularios o elija otro RUC";

// One failed identification check.
struct IdentFault {
    QString message;              // as the message box shows it
    bool withSuffix = true;       // the list appends the identification suffix
    std::optional<Control> focus; // where the interactive mode puts the focus
};

// The identification checks in order, all that fail (the custom-file check is the last). The
// checks that concern the identification tab show it as soon as they fail (tab7736 to 0).
std::vector<IdentFault> identFaults(ReturnEngine& engine);

// ValIdent2: may the import of the personalized file start. Only a new return is checked: when
// the chosen declarant has a saved return of the period, the identification tab is shown with the
// message (critical icon) and the answer is False. The declarant and the period stay as they are.
bool ValIdent2(ReturnEngine& engine, Prompts& prompts);

// Obliga: the personalized file of the taxpayer was imported into the open return.
bool Obliga(const ReturnEngine& engine, const QString& ruc);

// The outcome of ValIdent: the checks passed, the lines written for the list (listing mode) and
// the control to focus (interactive mode).
struct IdentResult {
    bool ok = true;
    QStringList lines;
    std::optional<Control> focus;
};

// ValIdent. A new return first looks for a saved return of the chosen declarant and period; when
// there is one, its message is shown and the result is False in every mode (in listing mode the
// message is also a line of the list, so the report says why). Otherwise the declarant and the
// period are fixed for the form and the values in force loaded, and the checks run. Listing mode
// ("0"): every failed check becomes a line. Interactive mode (any other): the first failure shows
// the identification tab and its message (critical icon) and ends the checks.
IdentResult ValIdent(ReturnEngine& engine, const QString& modo, Prompts& prompts);

// Leaving the identification tab of a return being edited: ValIdent in interactive mode and, when
// it passes, the answers that may no longer change are locked: the custom-file question once
// answered "Si", the income type of a return that is no rectification, and the declarant of a
// new one.
IdentResult DejaIdentificacion(ReturnEngine& engine, Prompts& prompts);

} // namespace returnform::validation
