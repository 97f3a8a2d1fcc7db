#include "schema/schema.h"
#include "tests/installer/expected_layouts.h"
#include "tests/installer/install_environment.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString keyNameIn(const QString& createSql) {
    static const QRegularExpression key(QStringLiteral("CONSTRAINT\\s+\\[([^\\]]+)\\]\\s+PRIMARY\\s+KEY"),
                                        QRegularExpression::CaseInsensitiveOption);
    return key.match(createSql).captured(1);
}

QString lower(const QStringList& list) {
    return list.join(u',').toLower();
}

// The description every builder of these tables takes its layouts from.
TEST(ModuleLayout, DescriptionMatchesTheStoredFormat) {
    const std::vector<expected::Layout> layouts = expected::moduleLayouts();
    const std::vector<schema::Table>& tables = schema::moduleTables();
    ASSERT_EQ(layouts.size(), 51u);
    ASSERT_EQ(tables.size(), layouts.size());
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const schema::Table& t = tables[i];
        const expected::Layout& e = layouts[i];
        SCOPED_TRACE(e.name.toStdString());
        EXPECT_EQ(t.name, e.name);
        QStringList columns;
        for (const schema::Column& c : t.columns)
            columns << c.name + QLatin1Char(' ') + schema::declaredType(c);
        EXPECT_EQ(columns.join(u", ").toStdString(), e.columns.join(u", ").toStdString());
        EXPECT_EQ(t.keyName, e.keyName);
        EXPECT_EQ(lower(t.key).toStdString(), lower(e.key).toStdString());
    }
}

TEST(ModuleLayout, EmptyTextRulesAndControlCountsFollowTheFormat) {
    QStringList allowed;
    for (const schema::Table& t : schema::moduleTables()) {
        for (const schema::Column& c : t.columns) {
            if (c.allowZeroLength)
                allowed << t.name + QLatin1Char('.') + c.name;
        }
    }
    QStringList wanted = expected::zeroLengthColumns();
    allowed.sort();
    wanted.sort();
    EXPECT_EQ(allowed.join(u'\n').toStdString(), wanted.join(u'\n').toStdString());

    for (const schema::Table& t : schema::moduleTables()) {
        int count = 0;
        for (const auto& [name, n] : expected::controlColumns()) {
            if (name == t.name)
                count = n;
        }
        EXPECT_EQ(t.controlColumns, count) << t.name.toStdString();
    }
}

TEST(ModuleLayout, FirstRunCreatesExactlyTheStoredLayouts) {
    InstallEnvironment env;
    const QStringList familyTables = env.database().tableNames();
    ASSERT_EQ(env.run(), installer::Outcome::Completed) << env.messageTexts().join(u'\n').toStdString();

    QStringList created = env.database().tableNames();
    for (const QString& name : familyTables)
        created.removeOne(name);
    QStringList wantedNames;
    for (const expected::Layout& e : expected::moduleLayouts())
        wantedNames << e.name;
    EXPECT_EQ(created.join(u' ').toStdString(), wantedNames.join(u' ').toStdString());

    for (const expected::Layout& e : expected::moduleLayouts()) {
        SCOPED_TRACE(e.name.toStdString());
        QStringList columns;
        QStringList key(static_cast<qsizetype>(e.key.size()));
        for (const db::ColumnInfo& c : env.database().columns(e.name)) {
            columns << c.name + QLatin1Char(' ') + c.declaredType;
            if (c.keyPosition > 0 && c.keyPosition <= key.size())
                key[c.keyPosition - 1] = c.name;
            else if (c.keyPosition > 0)
                key << c.name;
        }
        EXPECT_EQ(columns.join(u", ").toStdString(), e.columns.join(u", ").toStdString());
        EXPECT_EQ(lower(key).toStdString(), lower(e.key).toStdString());
        const QString sql =
            env.database()
                .scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {e.name})
                .toString();
        EXPECT_EQ(keyNameIn(sql), e.keyName);
    }
}

} // namespace
