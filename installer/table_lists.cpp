/*
 * Provides two fixed lists of table names. Each is built once, on the first call, as a
 * function-local static and returned by reference.
 */
#include "installer/table_lists.h"

#include "schema/schema.h"

#include <algorithm>

namespace installer {

const QStringList& tablasTemporales() {
    static const QStringList tables = {
        QStringLiteral("TMP_F7712DIVID"),  QStringLiteral("TMP_F7712FIDEI"),
        QStringLiteral("TMP_F7712EXTRA"),  QStringLiteral("TMP_F7714ITF"),
        QStringLiteral("TMP_F7714RET"),    QStringLiteral("TMP_F7718CORREL"),
        QStringLiteral("TMP_F7718DIFCAS"),
    };
    return tables;
}

const QStringList& tablasCadenaVacia() {
    // The families whose layout lets a text column hold the empty text: their definitive, history
    // and working tables.
    static const QStringList tables = [] {
        QStringList out;
        for (const schema::DetailFamily& f : schema::detailFamilies()) {
            const schema::Table& definitive = *schema::findTable(f.definitive);
            // A family is included only when some column of its definitive table allows zero
            // length. Its names then go in as definitive, history if it has one, then working, so
            // a family without history adds two names.
            const bool emptyText = std::any_of(definitive.columns.begin(), definitive.columns.end(),
                                               [](const schema::Column& c) { return c.allowZeroLength; });
            if (!emptyText)
                continue;
            out << f.definitive;
            if (!f.history.isEmpty())
                out << f.history;
            out << f.working;
        }
        return out;
    }();
    return tables;
}

} // namespace installer
