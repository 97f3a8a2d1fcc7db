#include "installer/installer.h"
#include "installer/messages.h"
#include "platform/ui/shell.h"
#include "schema/return_key.h"
#include "schema/schema.h"

#include <algorithm>

namespace installer {

namespace {

// The family's tables where this module keeps its returns' headers and boxes: only the rows of
// its form are its own.
bool sharedByTheFamily(const QString& table) {
    for (const char* name : {"CAB", "DET", "HCAB", "HDET"}) {
        if (table.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The text columns of the layout's key that the stored table has: a table of an older layout
// is kept as it is, and only what it has is looked at.
QStringList textKeyColumns(const schema::Table& table, const std::vector<db::ColumnInfo>& stored) {
    QStringList columns;
    for (const QString& name : table.key) {
        const schema::Column* column = table.column(name);
        const bool present = std::any_of(stored.begin(), stored.end(), [&](const db::ColumnInfo& c) {
            return c.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (column != nullptr && column->type == schema::ColumnType::Text && present)
            columns << schema::quoted(column->name);
    }
    return columns;
}

} // namespace

bool Installer::ClavesRecortadas() const {
    const schema::Table* param = schema::findTable(QStringLiteral("PARAM"));
    return param != nullptr && !param->indexes.empty() &&
           base_
               ->scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ? "
                                       "COLLATE NOCASE"),
                        {param->indexes.front().name})
               .isValid();
}

void Installer::RecortaClaves() {
    const QStringList present = base_->tableNames();
    int kept = 0;
    QStringList keptIn;
    std::vector<const schema::Table*> tables;
    for (const schema::Table& table : schema::moduleTables())
        tables.push_back(&table);
    for (const schema::Table& table : schema::familyTables()) {
        if (sharedByTheFamily(table.name))
            tables.push_back(&table);
    }
    for (const schema::Table* table : tables) {
        if (!present.contains(table->name, Qt::CaseInsensitive))
            continue;
        const QStringList columns = textKeyColumns(*table, base_->columns(table->name));
        if (columns.isEmpty())
            continue;
        QStringList blanks;
        QStringList trims;
        for (const QString& c : columns) {
            blanks << QStringLiteral("substr(%1, -1) = ' '").arg(c);
            trims << QStringLiteral("%1 = rtrim(%1)").arg(c);
        }
        QString where = QLatin1Char('(') + blanks.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        QVariantList params;
        if (sharedByTheFamily(table->name)) {
            where += QStringLiteral(" AND [FORMULARIO] = ?");
            params << schema::formulario();
        }
        const QString name = schema::quoted(table->name);
        std::vector<qint64> rows;
        try {
            base_->forEachRow(QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(name, where), params,
                              [&](const QVariantList& row) { rows.push_back(row.at(0).toLongLong()); });
        } catch (const db::DbError& e) {
            if (cannotWrite(e))
                throw;
            continue; // a table of another layout is left as it is, as the rest of the run leaves it
        }
        for (const qint64 rowid : rows) {
            // A row that cannot take its trimmed key (another row holds it, or the key is all
            // blanks) keeps its own: nothing is lost, and the user is told.
            db::Database::Transaction one(*base_);
            try {
                base_->execute(
                    QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(name, trims.join(u", ")), {rowid},
                    db::OnRowError::FailWhole);
                one.commit();
            } catch (const db::DbError& e) {
                if (cannotWrite(e))
                    throw;
                ++kept;
                if (!keptIn.contains(table->name))
                    keptIn << table->name;
            }
        }
    }
    if (kept > 0) {
        ui::showMessage(QStringLiteral("%1 filas de %2 conservan los blancos finales de su clave: otra fila "
                                       "tiene ya la misma clave sin ellos, o la clave es solo de blancos. "
                                       "Revíselas.")
                            .arg(kept)
                            .arg(keptIn.join(QStringLiteral(", "))),
                        text::kTitleMessage, ui::Icon::Information);
    }
}

} // namespace installer
