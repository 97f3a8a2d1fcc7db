#pragma once

#include "returnform/return_engine.h"

#include <QString>

// The engine as the main program makes it: from its shared variables and its open database, with
// the year's values read once through the lookups, speaking to the user through the shell.
namespace returnform {

// The return named by gsRuc, gsNombre, gsPeriodo, giSemana, gsCorrel, giOperacion, gbEnviada and
// gbRecupera on goBase; the tax unit in force (ObtieneUIT) and the dividend rate in force
// (TasaVigenteEjercicio of list "916"), each 0 when the year has none; LongitudDocumento.
ReturnContext ReturnContextFromApp();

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
