#pragma once

#include "platform/db/database.h"

#include <QStringList>
#include <string>

namespace testkit {

// Every row of every table of the database as text, each table's rows sorted: two calls give the
// same text exactly when no table changed in between.
inline std::string tableContents(db::Database& database) {
    QStringList all;
    for (const QString& table : database.tableNames()) {
        if (table.startsWith(u"sqlite_"))
            continue;
        QStringList rows;
        database.forEachRow(QStringLiteral("SELECT * FROM [%1]").arg(table), {}, [&](const QVariantList& r) {
            QStringList cells;
            for (const QVariant& v : r)
                cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            rows << cells.join(u'|');
        });
        rows.sort();
        all << table + QStringLiteral(": ") + rows.join(u';');
    }
    return all.join(u'\n').toStdString();
}

} // namespace testkit
