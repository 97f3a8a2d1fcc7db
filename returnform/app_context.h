#pragma once

#include "app/session.h"
#include "returnform/return_engine.h"

#include <QString>

// The engine as the main program makes it: on the session's database, speaking to the user through
// the shell; the load gives it the return to open and the year's values.
namespace returnform {

// A context on the session's database, with the session's user and folders and the document lookups
// (LongitudDocumento), and nothing open yet.
ReturnContext ReturnContextOn(const app::Session& session);

// Reads the tax unit in force for the context's period into the context (`uit`): the load and the
// identification checks of a new return refresh it.
void CargaTasas(ReturnContext& context);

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
