#include "installer/installer.h"
#include "installer/table_lists.h"
#include "schema/schema.h"

namespace installer {

bool Installer::ExisteTabla(const QString& nombre) const {
    // The catalogue is read afresh: a table another program made in between counts.
    const QStringList names = base_->tableNames();
    return names.contains(nombre, Qt::CaseInsensitive);
}

void Installer::BorraTemporales() {
    for (const QString& tabla : tablasTemporales()) {
        if (ExisteTabla(tabla))
            EjecutaSQL(QStringLiteral("Drop Table ") + schema::quoted(tabla));
    }
}

void Installer::CreaTablas() {
    // Read once: the install transaction holds the write lock, so only these creations change
    // the catalogue, and each names a table of its own.
    const QStringList present = base_->tableNames();
    creadas_.clear();
    for (const schema::Table& table : schema::moduleTables()) {
        if (present.contains(table.name, Qt::CaseInsensitive))
            continue;
        const bool creada = EjecutaSQL(schema::createTableSql(table));
        if (creada)
            creadas_ << table.name;
        // Runs also when the creation failed, so that its own failure is told.
        EjecutaClave(table.name, table.keyName, table.key, creada);
    }
}

void Installer::CreaIndices() {
    const QStringList present = base_->tableNames();
    for (const schema::Table& table : schema::familyTables()) {
        if (!present.contains(table.name, Qt::CaseInsensitive))
            continue;
        for (const schema::Index& index : table.indexes)
            EjecutaSQL(schema::createIndexSql(table, index));
    }
}

} // namespace installer
