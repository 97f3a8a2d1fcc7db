#include "installer/installer.h"
#include "installer/messages.h"
#include "platform/ui/shell.h"
#include "schema/schema.h"

namespace installer {

bool Installer::run(const QString& text, const std::function<void()>& statement) {
    statements_.push_back(text);
    try {
        statement();
        return true;
    } catch (const db::DbError& e) {
        // Every later statement would fail the same way: the run stops here.
        if (cannotWrite(e))
            throw;
        switch (e.number()) {
        case db::errc::TableExists:
            ++failures_;
            // The answer changes nothing: the table is kept as it is.
            ui::showMessage(text::kTablesExist, text::kTitleMessage, ui::Icon::Question, ui::Buttons::YesNo,
                            2);
            break;
        case db::errc::PrimaryKeyExists:
            // The key is in place already: nothing to tell.
            break;
        default:
            reportFailure(db::statementFailureText(e), text::kTitleStatement);
            break;
        }
        return false;
    }
}

bool Installer::EjecutaSQL(const QString& sql, const QVariantList& params) {
    // Each statement touches one table or one row: a row the engine refuses is a
    // failure to report, not one to pass over.
    return run(sql, [&] { base_->execute(sql, params, db::OnRowError::FailWhole); });
}

void Installer::EjecutaClave(const QString& tabla, const QString& restriccion, const QStringList& columnas,
                             bool creada) {
    QStringList quotedColumns;
    for (const QString& c : columnas)
        quotedColumns << schema::quoted(c);
    const QString sql =
        QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 PRIMARY KEY (%3)")
            .arg(schema::quoted(tabla), schema::quoted(restriccion), quotedColumns.join(u", "));
    if (creada && !columnas.isEmpty()) {
        // The creation just made the key: the statement would find it in place, which is not told.
        statements_.push_back(sql);
        return;
    }
    run(sql, [&] {
        if (!ExisteTabla(tabla))
            throw db::DbError(db::errc::TableNotFound,
                              QStringLiteral("No se encuentra la tabla '%1'.").arg(tabla));
        for (const db::ColumnInfo& column : base_->columns(tabla)) {
            if (column.keyPosition > 0)
                throw db::DbError(db::errc::PrimaryKeyExists, db::standardText(db::errc::PrimaryKeyExists));
        }
        throw db::DbError(
            db::errc::Reserved,
            QStringLiteral("La tabla '%1' no tiene clave principal y no se le puede agregar una "
                           "después de creada; bórrela y ejecute de nuevo la instalación.")
                .arg(tabla));
    });
}

} // namespace installer
