#pragma once

#include "returnform/return_engine.h"

#include <QString>

// The engine as the main program makes it: from its shared variables and its open database, with
// the year's values read once through the lookups, speaking to the user through the shell.
namespace returnform {

// The return named by gsRuc, gsNombre, gsPeriodo, giSemana, gsCorrel, gsNOrden, gsControl,
// giOperacion, gbEnviada, gbRecupera and gbCambioOrden on goBase; the tax unit in force
// (ObtieneUIT) and the dividend rate in force (TasaVigenteEjercicio of list "916"), each 0 when
// the year has none; LongitudDocumento.
ReturnContext ReturnContextFromApp();

// The other way, at the return window's edges (the form opened, the form closed): the shared
// variables of the current return and its mode (gsRuc, gsNombre, gsPeriodo, giSemana, gsCorrel,
// gsNOrden, gsControl, giOperacion, gbEnviada, gbCambioOrden) take the context's values, so that
// the main window and the registers see the return as the form left it. Nothing else writes them
// while a return is open.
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
