#pragma once

#include "platform/db/database.h"
#include "schema/schema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A key of four characters, a note of five that accepts the empty text, a byte.
inline schema::Table sampleTable() {
    using T = schema::ColumnType;
    return {QStringLiteral("SAMPLE"),
            {{QStringLiteral("code"), T::Text, 4, false},
             {QStringLiteral("note"), T::Text, 5, true},
             {QStringLiteral("small"), T::Byte, 0, false}},
            {QStringLiteral("code")},
            QStringLiteral("PK_SAMPLE"),
            0,
            {}};
}

// A new database file holding the sample table.
class SampleDatabase : public ::testing::Test {
protected:
    explicit SampleDatabase(int busyTimeoutMs = 100) : busyTimeoutMs_(busyTimeoutMs) {}

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("t.sqlite"));
        database = db::Database::open(path, {.create = true, .busyTimeoutMs = busyTimeoutMs_});
        database->execute(schema::createTableSql(sampleTable()));
    }

    // The error number of the statement, 0 when it ran.
    int errorOf(const QString& sql, const QVariantList& params = {},
                db::OnRowError mode = db::OnRowError::FailWhole) {
        try {
            database->execute(sql, params, mode);
        } catch (const db::DbError& e) {
            return e.number();
        }
        return 0;
    }

    int count() { return database->scalar(QStringLiteral("SELECT count(*) FROM SAMPLE")).toInt(); }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<db::Database> database;

private:
    int busyTimeoutMs_;
};
