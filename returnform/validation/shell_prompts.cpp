/*
 * Passes the engine's prompts to the shell's message boxes. Each box is titled with the stored
 * caption, except the SQL failure box, which carries its own title.
 */
#include "returnform/validation/shell_prompts.h"

#include "platform/ui/shell.h"

namespace returnform::validation {

namespace {

// Maps the engine's three icons to the shell's; any other value falls through to no icon.
ui::Icon iconOf(Prompts::Icon icon) {
    switch (icon) {
    case Prompts::Icon::Information:
        return ui::Icon::Information;
    case Prompts::Icon::Exclamation:
        return ui::Icon::Exclamation;
    case Prompts::Icon::Critical:
        return ui::Icon::Critical;
    }
    return ui::Icon::None;
}

} // namespace

void ShellPrompts::message(const QString& text, Icon icon) {
    ui::showMessage(text, title_, iconOf(icon));
}

// True only when the user picks Yes in the critical Yes/No box.
bool ShellPrompts::question(const QString& text) {
    return ui::showMessage(text, title_, ui::Icon::Critical, ui::Buttons::YesNo, 2) == ui::Answer::Yes;
}

void ShellPrompts::statementFailed(const db::DbError& error) {
    ui::showMessage(db::statementFailureText(error), QStringLiteral("Error al Ejecutar Sentencia SQL"),
                    ui::Icon::Critical);
}

} // namespace returnform::validation
