/*
 * Checks that installed module tables refuse the empty text in every TEXT column except those the
 * schema marks allowZeroLength. It also checks that a run converts a table created earlier without
 * that setting. The first test builds the allowed list from schema::moduleTables and tries each
 * TEXT column the database reports. The second test creates F7716FIDEI with every column's flag
 * cleared, then runs the installer twice.
 */
#include "schema/schema.h"
#include "tests/installer/install_environment.h"

#include <gtest/gtest.h>

namespace {

// Every text column of every module table, tried with the empty text: the installed table holds
// the rule its description gives.
TEST(ZeroLength, EmptyTextIsRefusedOutsideTheListAndAcceptedInIt) {
    InstallEnvironment env;
    ASSERT_EQ(env.run(), installer::Outcome::Completed);
    QStringList allowed;
    for (const schema::Table& t : schema::moduleTables())
        for (const schema::Column& c : t.columns)
            if (c.allowZeroLength)
                allowed << t.name + QLatin1Char('.') + c.name;
    int accepted = 0;
    for (const schema::Table& layout : schema::moduleTables()) {
        for (const db::ColumnInfo& c : env.database().columns(layout.name)) {
            if (!c.declaredType.startsWith(u"TEXT"))
                continue;
            const QString where = layout.name + QLatin1Char('.') + c.name;
            db::Database::Transaction attempt(env.database());
            try {
                insertRow(env.database(), layout.name, c.name, QStringLiteral(""));
                EXPECT_TRUE(allowed.contains(where)) << where.toStdString() << " accepted the empty text";
                ++accepted;
            } catch (const db::DbError& e) {
                EXPECT_FALSE(allowed.contains(where)) << where.toStdString() << ": " << e.what();
                // A refusal must be the zero-length error, not a failure from some other
                // constraint.
                EXPECT_EQ(e.number(), db::errc::ZeroLength) << where.toStdString();
            }
        }
    }
    // Every accepted column was already checked against the list, so an equal count shows that
    // each allowed column was found in the database and accepted.
    EXPECT_EQ(accepted, allowed.size());
}

// A table made before with the rule still on a listed column gets the setting, rows kept.
TEST(ZeroLength, ExistingTableGetsTheSettingAndKeepsItsRows) {
    InstallEnvironment env;
    schema::Table older = *schema::findTable(QStringLiteral("F7716FIDEI"));
    for (schema::Column& c : older.columns)
        c.allowZeroLength = false;
    env.database().execute(schema::createTableSql(older));
    // One row is inserted before the run and must survive the conversion. Before the run, the
    // empty text in des_tip_patrimonio is still refused.
    insertRow(env.database(), older.name);
    EXPECT_THROW(
        insertRow(env.database(), older.name, QStringLiteral("des_tip_patrimonio"), QStringLiteral("")),
        db::DbError);

    // A second run meets a table that is already converted and must also complete.
    ASSERT_EQ(env.run(), installer::Outcome::Completed);
    ASSERT_EQ(env.run(), installer::Outcome::Completed);

    EXPECT_EQ(env.database().scalar(QStringLiteral("SELECT count(*) FROM F7716FIDEI")).toInt(), 1);
    env.database().execute(QStringLiteral("DELETE FROM F7716FIDEI"));
    EXPECT_NO_THROW(
        insertRow(env.database(), older.name, QStringLiteral("des_tip_patrimonio"), QStringLiteral("")));
    try {
        // mto_saldo must still refuse the empty text after the conversion, so the setting is given
        // column by column, not to the whole table.
        insertRow(env.database(), older.name, QStringLiteral("mto_saldo"), QStringLiteral(""));
        ADD_FAILURE() << "mto_saldo accepted the empty text";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), db::errc::ZeroLength);
    }
    // After the conversion, the database must still pass SQLite's own integrity check.
    EXPECT_EQ(env.database().scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
              QStringLiteral("ok"));
}

} // namespace
