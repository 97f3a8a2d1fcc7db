#pragma once

#include "platform/db/database.h"

#include <QStringList>
#include <QVariant>
#include <map>

namespace testkit {

// Inserts one row into a table of the test's database, its values by column name.
inline void insertRow(db::Database& database, const QString& table,
                      const std::map<QString, QVariant>& values) {
    QStringList columns;
    QVariantList params;
    for (const auto& [column, value] : values) {
        columns << QLatin1Char('[') + column + QLatin1Char(']');
        params << value;
    }
    database.execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                         .arg(table, columns.join(u", "), db::placeholders(params.size())),
                     params);
}

} // namespace testkit
