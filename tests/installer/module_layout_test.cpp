/*
 * Checks the module's table descriptions from schema::moduleTables against each other and against
 * what a first installer run actually creates. Helpers look tables up by name while ignoring
 * letter case. A history table "HF…" is matched to its definitive table by dropping the H, and a
 * working table "TMP_…" by dropping the prefix, falling back to a prefix match. The layout tests
 * compare declared "name type" lists, keys and control counts, lowercasing wherever the
 * descriptions spell a name in a different case. The last test runs the installer in an
 * InstallEnvironment and reads columns, key positions and the constraint name back from the
 * database.
 */
#include "schema/schema.h"
#include "tests/installer/install_environment.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Captures the bracketed name between CONSTRAINT and PRIMARY KEY in any letter case. When the text
// has no such clause, the failed match's capture gives an empty string.
QString keyNameIn(const QString& createSql) {
    static const QRegularExpression key(QStringLiteral("CONSTRAINT\\s+\\[([^\\]]+)\\]\\s+PRIMARY\\s+KEY"),
                                        QRegularExpression::CaseInsensitiveOption);
    return key.match(createSql).captured(1);
}

// Joins before lowercasing, so two lists compare equal only when they hold the same names in the
// same order, whatever their letter case.
QString lower(const QStringList& list) {
    return list.join(u',').toLower();
}

QStringList namesOf(const std::vector<schema::Column>& columns) {
    QStringList names;
    for (const schema::Column& c : columns)
        names << c.name;
    return names;
}

// One "name type" entry per column, in declared order, with the type as schema::declaredType
// spells it.
QStringList declaredColumns(const schema::Table& t) {
    QStringList columns;
    for (const schema::Column& c : t.columns)
        columns << c.name + QLatin1Char(' ') + schema::declaredType(c);
    return columns;
}

// The columns that name a return: document type, taxpayer, period, form.
const QStringList kReturnKey{"tip_doc_d", "doc_id_d", "periodo", "formulario"};

// Ignores case because the descriptions spell these columns differently, e.g. "Tip_doc_d" in the
// EFCONTROLNS key.
bool isReturnKey(const QString& column) {
    return kReturnKey.contains(column, Qt::CaseInsensitive);
}

// Returns the first table whose name matches ignoring case, or nullptr when none does.
const schema::Table* moduleTable(const QString& name) {
    for (const schema::Table& t : schema::moduleTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// The definitive table of a working table "TMP_<name>": <name>, or the one table whose name starts
// with it (the working names of some older tables are cut short).
const schema::Table* definitiveOf(const QString& working) {
    // mid(4) drops "TMP_", e.g. "TMP_F7712DIVID" gives "F7712DIVID". If no table has exactly that
    // name, the loop below looks for a table whose name starts with it.
    const QString name = working.mid(4);
    if (const schema::Table* t = moduleTable(name))
        return t;
    const schema::Table* found = nullptr;
    for (const schema::Table& t : schema::moduleTables()) {
        if (!t.name.startsWith(name, Qt::CaseInsensitive))
            continue;
        // A second prefix match records a failure but the loop goes on, so the last match is
        // returned; nullptr comes back when nothing matches.
        EXPECT_EQ(found, nullptr) << working.toStdString() << " has two definitive tables";
        found = &t;
    }
    return found;
}

// A definitive table's own columns: after the return's key, before the control value.
QStringList dataColumns(const schema::Table& definitive) {
    // Keeps declared order and drops the four return-key columns and cnumero, whatever their
    // letter case.
    QStringList data;
    for (const schema::Column& c : definitive.columns)
        if (!isReturnKey(c.name) && c.name.compare(u"cnumero", Qt::CaseInsensitive) != 0)
            data << c.name;
    return data;
}

// Every key column must exist in its table, since columnIndex gives a negative value for a missing
// name.
TEST(ModuleLayout, FiftyOneTablesInThreeFamiliesAndTheSendControl) {
    const std::vector<schema::Table>& tables = schema::moduleTables();
    EXPECT_EQ(tables.size(), 51u);
    for (const schema::Table& t : tables) {
        SCOPED_TRACE(t.name.toStdString());
        EXPECT_TRUE(t.name.startsWith(u"F") || t.name.startsWith(u"HF") || t.name.startsWith(u"TMP_F") ||
                    t.name == u"EFCONTROLNS");
        EXPECT_FALSE(t.key.isEmpty());
        for (const QString& k : t.key)
            EXPECT_GE(t.columnIndex(k), 0) << "key column " << k.toStdString();
    }
}

// A history table is its definitive table with the sending's correlative after the return's key,
// and the correlative is part of its key.
TEST(ModuleLayout, EveryHistoryTableIsItsDefinitiveTablePlusTheSending) {
    int histories = 0;
    for (const schema::Table& history : schema::moduleTables()) {
        if (!history.name.startsWith(u"HF"))
            continue;
        ++histories;
        SCOPED_TRACE(history.name.toStdString());
        // mid(1) drops the H: "HF7716RETDET" looks up "F7716RETDET".
        const schema::Table* definitive = moduleTable(history.name.mid(1));
        ASSERT_NE(definitive, nullptr);
        QStringList wanted = declaredColumns(*definitive);
        // Index 4 is just after the four return-key columns, as in the HF7716RETDET spot case
        // where Correl follows formulario.
        wanted.insert(4, QStringLiteral("Correl TEXT(3)"));
        // Compares whole joined strings so that a failure prints both layouts in full.
        EXPECT_EQ(declaredColumns(history).join(u", ").toLower().toStdString(),
                  wanted.join(u", ").toLower().toStdString());
        EXPECT_TRUE(history.key.contains(QStringLiteral("Correl"), Qt::CaseInsensitive));
        EXPECT_EQ(history.controlColumns, 0);
    }
    EXPECT_EQ(histories, 16);
}

// A working table holds one return at a time: the definitive table's own columns in its order
// (the copies between them go by position), then the descriptions the lists show, and the
// definitive key without the return's columns.
TEST(ModuleLayout, EveryWorkingTableHoldsItsDefinitiveTablesColumns) {
    int working = 0;
    for (const schema::Table& w : schema::moduleTables()) {
        if (!w.name.startsWith(u"TMP_"))
            continue;
        ++working;
        SCOPED_TRACE(w.name.toStdString());
        const schema::Table* definitive = definitiveOf(w.name);
        ASSERT_NE(definitive, nullptr);
        const QStringList columns = namesOf(w.columns);
        const QStringList data = dataColumns(*definitive);
        // An empty data list marks a definitive table with nothing beyond the return's key, such
        // as the TMP_F7716IMPORTA spot case. There the working table must equal the definitive
        // table column for column and key for key.
        if (data.isEmpty()) {
            // The import marker: the return's key is all there is.
            EXPECT_EQ(lower(columns), lower(namesOf(definitive->columns)));
            EXPECT_EQ(lower(w.key), lower(definitive->key));
            continue;
        }
        // The first data.size() columns must be the data columns in order; every column after them
        // must be a "des_" description.
        EXPECT_EQ(lower(columns.mid(0, data.size())), lower(data));
        for (const QString& extra : columns.mid(data.size()))
            EXPECT_TRUE(extra.startsWith(u"des_")) << extra.toStdString();
        // The expected working key is the definitive key with the return-key columns removed, in
        // the same order.
        QStringList key;
        for (const QString& k : definitive->key)
            if (!isReturnKey(k))
                key << k;
        EXPECT_EQ(lower(w.key), lower(key));
        EXPECT_EQ(w.controlColumns, 0);
    }
    EXPECT_EQ(working, 17);
}

// The three tables of a family accept the empty text in the same columns; a definitive table's
// control value sums its key columns, or it carries none.
TEST(ModuleLayout, EmptyTextRulesAndControlCountsFollowTheFamily) {
    for (const schema::Table& t : schema::moduleTables()) {
        SCOPED_TRACE(t.name.toStdString());
        // History and working tables are checked against their definitive table; every other table
        // is checked against itself.
        const schema::Table* definitive = t.name.startsWith(u"HF")     ? moduleTable(t.name.mid(1))
                                          : t.name.startsWith(u"TMP_") ? definitiveOf(t.name)
                                                                       : &t;
        ASSERT_NE(definitive, nullptr);
        for (const schema::Column& c : t.columns) {
            // A column shared with the definitive table must take empty text exactly as its twin
            // does. A column only this table has, such as Correl or a des_ column, must refuse it.
            const schema::Column* twin = definitive->column(c.name);
            if (twin) {
                EXPECT_EQ(c.allowZeroLength, twin->allowZeroLength) << c.name.toStdString();
            } else {
                EXPECT_FALSE(c.allowZeroLength) << c.name.toStdString();
            }
        }
        // For example, F7712DIVIDEND has six key columns and six control columns. EFCONTROLNS is
        // left out of this rule.
        if (definitive == &t && t.name != u"EFCONTROLNS") {
            EXPECT_TRUE(t.controlColumns == 0 || t.controlColumns == t.key.size()) << t.controlColumns;
        }
    }
}

// A few layouts as the stored format fixes them, the odd ones among them.
TEST(ModuleLayout, SpotLayoutsMatchTheStoredFormat) {
    // A null columns entry skips the column comparison. Keys are compared in lowercase, while key
    // names must match exactly.
    const struct {
        const char* table;
        const char* columns;
        const char* keyName;
        const char* key;
        int controlColumns;
    } cases[] = {
        {"F7712DIVIDEND",
         "tip_doc_d BYTE, doc_id_d TEXT(15), periodo TEXT(6), formulario TEXT(4), num_RUC TEXT(11), "
         "des_entpagadora TEXT(40), fec_retenida DATE, mto_distribuido TEXT(15), mto_retenido TEXT(15), "
         "cnumero TEXT(6)",
         "PK_F7712DIVIDEND", "tip_doc_d,doc_id_d,periodo,formulario,num_RUC,fec_retenida", 6},
        {"HF7716RETDET",
         "tip_doc_d BYTE, doc_id_d TEXT(15), periodo TEXT(6), formulario TEXT(4), Correl TEXT(3), "
         "casilla TEXT(3), tip_doc_ret SHORT, num_doc_ret TEXT(15), per_tri TEXT(6), tip_cp BYTE, "
         "num_serie_cp TEXT(4), num_cp TEXT(8), fec_emision_cp DATE, mto_imp_cp TEXT(15), ind_importa "
         "TEXT(1), "
         "cnumero TEXT(6)",
         "PK_HF7716RETCAB",
         "doc_id_d,correl,casilla,tip_doc_ret,num_doc_ret,per_tri,tip_cp,num_serie_cp,num_cp,"
         "fec_emision_cp",
         0},
        {"TMP_F7716IMPORTA", "tip_doc_d BYTE, doc_id_d TEXT(15), periodo TEXT(6), formulario TEXT(4)",
         "PK_F7716IMPORTA", "tip_doc_d,doc_id_d,periodo,formulario", 0},
        {"F7712FIDEICOM", nullptr, "PK_F7712FIDEICOM",
         "doc_id_d,periodo,formulario,tip_doc_fde,num_doc_fde,tip_empre_fdu,des_empre_fdu,tip_doc_ben,"
         "num_doc_ben,tip_patri_fdei",
         0},
        {"EFCONTROLNS",
         "tip_doc_d BYTE, doc_id_d TEXT(15), periodo TEXT(6), formulario TEXT(4), semana SHORT, nomarc "
         "TEXT(50), "
         "rutarc TEXT(255), tamarc LONG, tab_d TEXT(50), marca TEXT(255), cnum TEXT(20), indice BYTE, "
         "num_tuplas TEXT(15), cnumero TEXT(6)",
         "PK_EFCONTROLNS", "Tip_doc_d,doc_id_d,periodo,Formulario,semana,nomarc", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const schema::Table* t = moduleTable(QString::fromLatin1(c.table));
        ASSERT_NE(t, nullptr);
        if (c.columns) {
            EXPECT_EQ(declaredColumns(*t).join(u", ").toStdString(), c.columns);
        }
        EXPECT_EQ(t->keyName, QString::fromLatin1(c.keyName));
        EXPECT_EQ(lower(t->key).toStdString(), QString::fromLatin1(c.key).toLower().toStdString());
        EXPECT_EQ(t->controlColumns, c.controlColumns);
    }

    // Each entry is "Table.column" with the allowZeroLength value it must carry.
    const std::pair<const char*, bool> emptyText[] = {
        {"F7718DIFCAS.Mto_declar", true},     {"HF7712FIDEICOM.des_razon_ben", true},
        {"TMP_F7716PAGOS.mto_gravado", true}, {"F7716PAGOS.num_ord", false},
        {"F7712EXTRANJ.des_emp_ext", false},  {"F7716FIDEI.mto_saldo", false},
    };
    for (const auto& [where, allowed] : emptyText) {
        const QStringList parts = QString::fromLatin1(where).split(u'.');
        // The lookup result is used without a null check, so every table named here must exist.
        const schema::Column* c = moduleTable(parts[0])->column(parts[1]);
        ASSERT_NE(c, nullptr) << where;
        EXPECT_EQ(c->allowZeroLength, allowed) << where;
    }
}

TEST(ModuleLayout, FirstRunCreatesExactlyTheDescribedLayouts) {
    InstallEnvironment env;
    // Tables present before the run are removed from the list taken afterwards. The rest must then
    // equal the schema's names, in the schema's order.
    const QStringList familyTables = env.database().tableNames();
    ASSERT_EQ(env.run(), installer::Outcome::Completed) << env.messageTexts().join(u'\n').toStdString();

    QStringList created = env.database().tableNames();
    for (const QString& name : familyTables)
        created.removeOne(name);
    QStringList wantedNames;
    for (const schema::Table& t : schema::moduleTables())
        wantedNames << t.name;
    EXPECT_EQ(created.join(u' ').toStdString(), wantedNames.join(u' ').toStdString());

    for (const schema::Table& t : schema::moduleTables()) {
        SCOPED_TRACE(t.name.toStdString());
        QStringList columns;
        // Starts with as many empty slots as the described key has. A column at keyPosition p
        // fills slot p-1, e.g. position 1 fills key[0]. Positions beyond the described size are
        // appended, so an extra key column makes the comparison fail instead of vanishing.
        QStringList key(static_cast<qsizetype>(t.key.size()));
        for (const db::ColumnInfo& c : env.database().columns(t.name)) {
            columns << c.name + QLatin1Char(' ') + c.declaredType;
            if (c.keyPosition > 0 && c.keyPosition <= key.size())
                key[c.keyPosition - 1] = c.name;
            else if (c.keyPosition > 0)
                key << c.name;
        }
        EXPECT_EQ(columns.join(u", ").toStdString(), declaredColumns(t).join(u", ").toStdString());
        EXPECT_EQ(lower(key).toStdString(), lower(t.key).toStdString());
        // The key name is read from the CREATE statement stored in sqlite_master, because the
        // column information carries only key positions.
        const QString sql =
            env.database()
                .scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {t.name})
                .toString();
        EXPECT_EQ(keyNameIn(sql), t.keyName);
    }
}

} // namespace
