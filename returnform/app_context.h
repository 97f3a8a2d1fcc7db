#pragma once

#include "returnform/return_engine.h"

#include <QString>

// The engine as the main program makes it: on its open database, speaking to the user through the
// shell; the load gives it the return to open and the year's values.
namespace returnform {

// A context on `database` with the document lookups (LongitudDocumento) and nothing open yet.
ReturnContext ReturnContextOn(db::Database& database);

// The other way, at the return window's edges (the form opened, the form closed): the shared
// period (gsPeriodo) takes the context's, so that the main window's status bar and the registers
// show the return's year. Nothing else writes it while a return is open; the rest of the return's
// identity and mode lives in the context alone.
void SetAppFromReturnContext(const ReturnContext& context);

// Message boxes through the shell in force, titled with the form's caption; a failed statement is
// reported as the shared statement procedure reports it.
class ShellPrompts final : public Prompts {
public:
    explicit ShellPrompts(QString caption) : caption_(std::move(caption)) {}
    void message(const QString& text, Icon icon) override;
    bool question(const QString& text) override;
    void statementFailed(const db::DbError& error) override;

private:
    QString caption_;
};

} // namespace returnform
