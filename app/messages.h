#pragma once

#include "platform/db/database.h"
#include "platform/db/db_error.h"

#include <QString>
#include <QVariantList>

// Messages and statement execution shared by every form.
namespace app {

// The program's title, over the messages of its start and of the import, and on its main window.
inline const QString kTituloPrograma = QStringLiteral("Declaración Pago Anual Impuesto a la Renta");

void MensajeError(const QString& prompt, const QString& title);
void MensajeInfo(const QString& prompt, const QString& title);

// Reports a failed write with a fixed text ("Mensaje", information icon). Error number 0 or below:
// nothing happens.
void MensajeErrorDatos(int errorNumber);
inline void MensajeErrorDatos(const db::DbError& error) {
    MensajeErrorDatos(error.number());
}
// The text MensajeErrorDatos shows for a number.
QString TextoErrorDatos(int errorNumber);

// The last line of a technical error's message.
inline const QString kIntenteNuevamente = QStringLiteral("Intente nuevamente por favor.");
// A technical error's message: "Error tecnico: " and the number, the description, kIntenteNuevamente,
// a line each.
QString TextoErrorTecnico(int errorNumber, const QString& description);

// Tells the user that a statement failed, in the box "Error al Ejecutar Sentencia SQL".
void reportStatementFailure(const db::DbError& error);

// Runs one statement on the database, passing over rows that cannot be changed; a failure
// is reported ("Error al Ejecutar Sentencia SQL") and the caller goes on.
// Returns false when the statement failed.
bool EjecutaSentencia(db::Database& base, const QString& sql, const QVariantList& params = {});

// DescError of the family's message table for the code written with four digits; "" when absent.
QString DescripcionError(db::Database& base, int code);

} // namespace app
