/*
 * Shows boxes through ui::showMessage and builds error texts. A data error uses db::fixedText when
 * there is one; otherwise it gets the technical text, made of the number, the standard description
 * and kIntenteNuevamente. EjecutaSentencia turns a db::DbError into a reported box and false,
 * passing over rows that cannot be changed. DescripcionError reads the ERROR table by trimmed
 * code.
 */
#include "app/messages.h"

#include "platform/db/collation.h"
#include "platform/text/vb_format.h"
#include "platform/ui/shell.h"

namespace app {

void MensajeError(const QString& prompt, const QString& title) {
    ui::showMessage(prompt, title, ui::Icon::Critical);
}

void MensajeInfo(const QString& prompt, const QString& title) {
    ui::showMessage(prompt, title, ui::Icon::Information);
}

QString TextoErrorDatos(int errorNumber) {
    if (const std::optional<QString> fixed = db::fixedText(errorNumber))
        return *fixed;
    return TextoErrorTecnico(errorNumber, db::standardText(errorNumber));
}

QString TextoErrorTecnico(int errorNumber, const QString& description) {
    return QStringLiteral("Error tecnico: ") + db::numberText(errorNumber) + QLatin1Char('\n') + description +
           QLatin1Char('\n') + kIntenteNuevamente;
}

void MensajeErrorDatos(int errorNumber) {
    if (errorNumber <= 0)
        return;
    ui::showMessage(TextoErrorDatos(errorNumber), QStringLiteral("Mensaje"), ui::Icon::Information);
}

void reportStatementFailure(const db::DbError& error) {
    ui::showMessage(db::statementFailureText(error), db::kStatementFailureTitle, ui::Icon::Critical);
}

// Only db::DbError is caught; any other exception reaches the caller.
bool EjecutaSentencia(db::Database& base, const QString& sql, const QVariantList& params) {
    try {
        base.execute(sql, params, db::OnRowError::PassOver);
        return true;
    } catch (const db::DbError& e) {
        reportStatementFailure(e);
        return false;
    }
}

QString DescripcionError(db::Database& base, int code) {
    // Code 7 is looked up as "0007" against the trimmed CodError. With no row, the result is
    // empty.
    const db::Recordset rs = base.query(QStringLiteral("SELECT DescError FROM [ERROR] WHERE %1")
                                            .arg(db::trimmedKeyEquals(QStringLiteral("CodError"))),
                                        {vb::Format(code, "0000")});
    return rs.empty() ? QString() : rs.text(0, 0);
}

} // namespace app
