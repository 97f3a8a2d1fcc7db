/*
 * Builds the return engine's context from the application session, loads the period's tax unit
 * into it, and adapts the engine's prompts to the shell's message boxes. ReturnContextOn must run
 * first, since CargaTasas reads the database and period it stores.
 */
#include "returnform/app_context.h"

#include "app/messages.h"
#include "app/param_lookups.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "platform/ui/shell.h"

namespace returnform {
ReturnContext ReturnContextOn(const app::Session& session) {
    ReturnContext context;
    db::Database& database = session.database;
    context.database = &database;
    context.sysUser = session.sysUser;
    context.sysPath = session.sysPath;
    context.rutaTemp = session.rutaTemp;
    context.periodo = session.periodo;
    context.reloj = session.reloj;
    // The lookup captures the session's database by reference, so it works only while that
    // database lives.
    context.LongitudDocumento = [&database](const QString& code) {
        return app::LongitudDocumento(database, code);
    };
    return context;
}

void CargaTasas(ReturnContext& context) {
    const QString uit = app::ObtieneUIT(*context.database, context.periodo);
    // A tax unit that is blank or does not parse after trimming leaves uit as a default Decimal
    // rather than failing.
    context.uit = vb::parseNumber(vb::Trim(uit)).value_or(vb::Decimal());
}

void ShellPrompts::message(const QString& text, Icon icon) {
    const ui::Icon shown = icon == Icon::Critical      ? ui::Icon::Critical
                           : icon == Icon::Exclamation ? ui::Icon::Exclamation
                                                       : ui::Icon::Information;
    ui::showMessage(text, caption_, shown);
}

bool ShellPrompts::question(const QString& text) {
    // Returns true only when the user answers Yes; any other answer counts as no.
    return ui::showMessage(text, caption_, ui::Icon::Critical, ui::Buttons::YesNo, 2) == ui::Answer::Yes;
}

void ShellPrompts::statementFailed(const db::DbError& error) {
    app::reportStatementFailure(error);
}

} // namespace returnform
