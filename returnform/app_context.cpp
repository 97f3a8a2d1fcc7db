#include "returnform/app_context.h"

#include "app/globals.h"
#include "app/messages.h"
#include "app/param_lookups.h"
#include "platform/ui/shell.h"

namespace returnform {
ReturnContext ReturnContextOn(db::Database& database) {
    ReturnContext context;
    context.database = &database;
    context.LongitudDocumento = [&database](const QString& code) {
        return app::LongitudDocumento(database, code);
    };
    return context;
}

void SetAppFromReturnContext(const ReturnContext& context) {
    app::gsPeriodo = context.periodo;
}

void ShellPrompts::message(const QString& text, Icon icon) {
    const ui::Icon shown = icon == Icon::Critical      ? ui::Icon::Critical
                           : icon == Icon::Exclamation ? ui::Icon::Exclamation
                                                       : ui::Icon::Information;
    ui::showMessage(text, caption_, shown);
}

bool ShellPrompts::question(const QString& text) {
    return ui::showMessage(text, caption_, ui::Icon::Critical, ui::Buttons::YesNo, 2) == ui::Answer::Yes;
}

void ShellPrompts::statementFailed(const db::DbError& error) {
    app::reportStatementFailure(error);
}

} // namespace returnform
