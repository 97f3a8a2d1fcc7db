#include "platform/db/database.h"

namespace db {

QStringList Database::tableNames() const {
    const Recordset rs =
        query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    QStringList names;
    for (int i = 0; i < rs.rowCount(); ++i)
        names << rs.text(i, 0);
    return names;
}

bool Database::tableExists(const QString& name) const {
    return tableNames().contains(name, Qt::CaseInsensitive);
}

std::vector<ColumnInfo> Database::columns(const QString& table) const {
    QString escaped = table;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    const Recordset rs = query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(escaped));
    std::vector<ColumnInfo> out;
    for (int i = 0; i < rs.rowCount(); ++i) {
        out.push_back({rs.text(i, QStringLiteral("name")), rs.text(i, QStringLiteral("type")),
                       rs.value(i, QStringLiteral("pk")).toInt()});
    }
    return out;
}

std::vector<TableDefinition> Database::tableDefinitions() const {
    std::vector<TableDefinition> out;
    forEachRow(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY rowid"), {},
               [&out](const QVariantList& row) {
                   out.push_back({row.at(0).toString(), row.at(1).toString()});
               });
    return out;
}

void Database::rewriteTableDefinitions(const std::vector<TableDefinition>& definitions) {
    if (definitions.empty())
        return;
    // Keeps the catalogue writable only for the rewrite below, whatever happens.
    class WritableSchema {
    public:
        explicit WritableSchema(Database& db) : db_(db) {
            db_.run(QStringLiteral("PRAGMA writable_schema=ON"));
        }
        ~WritableSchema() {
            try {
                db_.run(QStringLiteral("PRAGMA writable_schema=OFF"));
            } catch (const DbError&) {
                // Setting a flag of the connection does not fail in practice; if it did, only this
                // connection would keep the setting.
            }
        }
        WritableSchema(const WritableSchema&) = delete;
        WritableSchema& operator=(const WritableSchema&) = delete;

    private:
        Database& db_;
    };

    // The documented way to change a definition in place: the new text stored, and the schema's
    // version raised so that every connection reads the schema again.
    Transaction transaction(*this);
    const int version = scalar(QStringLiteral("PRAGMA schema_version")).toInt();
    {
        const WritableSchema writable(*this);
        for (const TableDefinition& d : definitions)
            execute(QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE type = 'table' AND name = ?"),
                    {d.sql, d.name});
        run(QStringLiteral("PRAGMA schema_version=%1").arg(version + 1));
    }
    // Read back before they are kept: a definition the engine cannot read fails here, and the
    // transaction takes the old ones back, rather than leaving a file no connection opens.
    scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    transaction.commit();
}

} // namespace db
