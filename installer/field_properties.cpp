#include "installer/installer.h"
#include "schema/schema.h"

#include <QRegularExpression>

namespace installer {

namespace {

// The rule a layout puts on a text column that refuses the empty text.
QRegularExpression zeroLengthRule(const QString& column) {
    const QString c = QRegularExpression::escape(column);
    return QRegularExpression(
        QStringLiteral("\\s*CONSTRAINT\\s+\\[zl_%1\\]\\s+CHECK\\s*\\(\\s*length\\s*\\(\\s*\\[%1\\]"
                       "\\s*\\)\\s*>\\s*0\\s*\\)")
            .arg(c),
        QRegularExpression::CaseInsensitiveOption);
}

// Keeps the schema writable only for the one change below, whatever happens.
class WritableSchema {
public:
    explicit WritableSchema(db::Database& base) : base_(base) {
        base_.execute(QStringLiteral("PRAGMA writable_schema=ON"), {}, db::OnRowError::FailWhole);
    }
    ~WritableSchema() {
        try {
            base_.execute(QStringLiteral("PRAGMA writable_schema=OFF"), {}, db::OnRowError::FailWhole);
        } catch (const db::DbError&) {
            // Only this connection sees the setting, and it is closed at the end of the step.
        }
    }
    WritableSchema(const WritableSchema&) = delete;
    WritableSchema& operator=(const WritableSchema&) = delete;

private:
    db::Database& base_;
};

} // namespace

void Installer::PermiteCadenaVacia(const QString& tabla) {
    const schema::Table* layout = schema::findTable(tabla);
    if (layout == nullptr)
        return;
    QStringList allowed;
    for (const schema::Column& column : layout->columns) {
        if (column.type == schema::ColumnType::Text && column.allowZeroLength)
            allowed << column.name;
    }
    if (allowed.isEmpty())
        return;

    // This step reports nothing, so that the rest of the run still installs: a missing table or
    // a column that cannot be changed keeps its rule and the run goes on.
    try {
        const db::Recordset stored = base_->query(
            QStringLiteral(
                "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
            {tabla});
        if (stored.empty())
            return;
        const QString storedName = stored.text(0, QStringLiteral("name"));
        const QString definition = stored.text(0, QStringLiteral("sql"));
        QString lifted = definition;
        for (const QString& column : allowed)
            lifted.remove(zeroLengthRule(column));
        if (lifted == definition)
            return;

        // Dropping a check changes nothing stored in the rows, so the definition is
        // rewritten in place, the documented way for this kind of change.
        db::Database::Transaction transaction(*base_);
        const int version = base_->scalar(QStringLiteral("PRAGMA schema_version")).toInt();
        {
            WritableSchema writable(*base_);
            base_->execute(
                QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE type = 'table' AND name = ?"),
                {lifted, storedName}, db::OnRowError::FailWhole);
            base_->execute(QStringLiteral("PRAGMA schema_version=%1").arg(version + 1), {},
                           db::OnRowError::FailWhole);
        }
        transaction.commit();
    } catch (const db::DbError& e) {
        if (cannotWrite(e))
            throw;
        return;
    }
}

} // namespace installer
