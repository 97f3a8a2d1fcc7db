#include "platform/db/collation.h"
#include "platform/db/database.h"
#include "schema/schema.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using db::Database;
using db::DbError;
using db::OnRowError;

schema::Table sampleTable() {
    using T = schema::ColumnType;
    return {QStringLiteral("SAMPLE"),
            {{QStringLiteral("code"), T::Text, 4, false},
             {QStringLiteral("note"), T::Text, 5, true},
             {QStringLiteral("small"), T::Byte, 0, false}},
            {QStringLiteral("code")},
            QStringLiteral("PK_SAMPLE"),
            0};
}

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("t.sqlite"));
        database = Database::open(path, {.create = true, .busyTimeoutMs = 100});
        database->execute(schema::createTableSql(sampleTable()), {}, OnRowError::FailWhole);
    }

    int errorOf(const QString& sql, const QVariantList& params = {},
                OnRowError mode = OnRowError::FailWhole) {
        try {
            database->execute(sql, params, mode);
        } catch (const DbError& e) {
            return e.number();
        }
        return 0;
    }

    int count() { return database->scalar(QStringLiteral("SELECT count(*) FROM SAMPLE")).toInt(); }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Database> database;
};

int openError(const QString& path, int busyMs = 100) {
    try {
        Database::open(path, {.busyTimeoutMs = busyMs});
    } catch (const DbError& e) {
        return e.number();
    }
    return 0;
}

TEST_F(DatabaseTest, OpeningFailuresCarryTheEngineNumbers) {
    EXPECT_EQ(openError(dir.filePath(QStringLiteral("missing.sqlite"))), db::errc::FileNotFound);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.sqlite"))))
        << "a missing file is never created";
    EXPECT_EQ(openError(dir.path()), db::errc::InvalidPath);

    QFile junk(dir.filePath(QStringLiteral("junk.sqlite")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_EQ(openError(junk.fileName()), db::errc::UnrecognizedFormat);
}

TEST_F(DatabaseTest, ADatabaseHeldExclusivelyGives3051) {
    database->execute(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    database->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('A', 'x', 1)"));
    EXPECT_EQ(openError(path), db::errc::ExclusiveLock);
}

TEST_F(DatabaseTest, StatementFailuresCarryTheEngineNumbers) {
    database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('A', 'x', 1)"));
    const struct {
        const char* sql;
        QVariantList params;
        int number;
    } cases[] = {
        {"INSERT INTO SAMPLE VALUES ('A', 'y', 2)", {}, db::errc::DuplicateKey},
        {"INSERT INTO SAMPLE VALUES (?, ?, ?)", {QString(), QStringLiteral("y"), 2}, db::errc::ZeroLength},
        {"INSERT INTO SAMPLE VALUES (?, ?, ?)",
         {QStringLiteral("ABCDE"), QString(), 2},
         db::errc::FieldTooSmall},
        {"INSERT INTO SAMPLE VALUES (?, ?, ?)",
         {QStringLiteral("B"), QString(), 256},
         db::errc::NumericOverflow},
        {"INSERT INTO SAMPLE VALUES (?, ?, ?)", {QVariant(), QString(), 1}, db::errc::NullInKey},
        {"SELECT * FROM NOWHERE", {}, db::errc::TableNotFound},
        {"SELECT missing_col FROM SAMPLE", {}, db::errc::TooFewParameters},
        {"CREATE TABLE sample (x TEXT)", {}, db::errc::TableExists},
        {"SELEC * FROM SAMPLE", {}, db::errc::SyntaxError},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(QString::fromLatin1(c.sql), c.params), c.number) << c.sql;
}

TEST(SqliteErrorNumbers, FailuresWithoutATellingMessageGoByTheirResultCode) {
    const struct {
        int sqliteCode;
        int number;
    } cases[] = {
        {5, db::errc::RecordLocked},            // busy
        {5 | (2 << 8), db::errc::RecordLocked}, // busy, extended code
        {6, db::errc::RecordLocked},            // locked
        {8, db::errc::ReadOnly},
        {14, db::errc::FileNotFound},       // cannot open
        {26, db::errc::UnrecognizedFormat}, // not a database
        {1, db::errc::Reserved},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::mapSqliteError(c.sqliteCode, QStringLiteral("database is busy")), c.number)
            << c.sqliteCode;
}

TEST_F(DatabaseTest, AWriteWhileAnotherProgramWritesGives3260AndTheStandardText) {
    auto other = Database::open(path, {.busyTimeoutMs = 50});
    other->execute(QStringLiteral("BEGIN IMMEDIATE"));
    other->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('A', 'x', 1)"));
    EXPECT_EQ(errorOf(QStringLiteral("INSERT INTO SAMPLE VALUES ('B', 'x', 1)"), {}, OnRowError::PassOver),
              db::errc::RecordLocked);
    other->execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(db::standardText(db::errc::RecordLocked),
              QStringLiteral("No se pudo actualizar; actualmente bloqueado."));
    EXPECT_EQ(database->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
}

TEST_F(DatabaseTest, PassOverSkipsTheRowsThatCannotBeWrittenAndKeepsTheRest) {
    database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('A', 'x', 1)"));
    database->execute(QStringLiteral("CREATE TABLE SRC (code TEXT, note TEXT, small INT)"));
    database->execute(
        QStringLiteral("INSERT INTO SRC VALUES ('A', 'dup', 1), ('B', 'new', 2), ('', 'empty', 3)"));

    EXPECT_EQ(errorOf(QStringLiteral("insert into SAMPLE select * from SRC"), {}, OnRowError::PassOver), 0);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(database->scalar(QStringLiteral("SELECT note FROM SAMPLE WHERE code = 'A'")).toString(), "x");

    EXPECT_EQ(errorOf(QStringLiteral("INSERT INTO SAMPLE SELECT * FROM SRC")), db::errc::DuplicateKey);
    EXPECT_EQ(count(), 2) << "a failing statement takes no effect";
}

TEST_F(DatabaseTest, TextComparisonsIgnoreCaseAndTrailingBlanks) {
    database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('6 ', 'x', 1)"));
    database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('Ab', 'y', 1)"));
    const struct {
        const char* probe;
        const char* note;
    } cases[] = {{"6", "x"}, {"6  ", "x"}, {"aB", "y"}, {"AB ", "y"}};
    for (const auto& c : cases) {
        EXPECT_EQ(database
                      ->scalar(QStringLiteral("SELECT note FROM SAMPLE WHERE code = ?"),
                               {QString::fromLatin1(c.probe)})
                      .toString(),
                  QString::fromLatin1(c.note))
            << c.probe;
    }
    EXPECT_EQ(errorOf(QStringLiteral("INSERT INTO SAMPLE VALUES ('AB', 'z', 1)")), db::errc::DuplicateKey);
    EXPECT_FALSE(
        database->scalar(QStringLiteral("SELECT note FROM SAMPLE WHERE code = ?"), {QStringLiteral(" 6")})
            .isValid())
        << "leading blanks count";
}

TEST(TextCollation, OrdersWithoutCaseAndComparesAccentedLetters) {
    auto cmp = [](const char* a, const char* b) {
        return db::compareText(a, static_cast<int>(std::strlen(a)), b, static_cast<int>(std::strlen(b)));
    };
    EXPECT_LT(cmp("abc", "ABD"), 0);
    EXPECT_EQ(cmp("PEÑA", "peña  "), 0);
    EXPECT_GT(cmp("b", "A"), 0);
    EXPECT_LT(cmp("ab", "abc"), 0);
}

TEST_F(DatabaseTest, ATransactionLeftWithoutCommitTakesNoEffect) {
    try {
        Database::Transaction outer(*database);
        database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('A', 'x', 1)"));
        {
            Database::Transaction inner(*database);
            database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('B', 'x', 1)"));
            inner.commit();
        }
        throw std::runtime_error("halfway");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(count(), 0);

    Database::Transaction done(*database);
    database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('C', 'x', 1)"));
    done.commit();
    EXPECT_EQ(count(), 1);
}

TEST_F(DatabaseTest, SnapshotsKeepNullApartFromEmptyAndOutliveDeletes) {
    database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('A', NULL, 1), ('B', '', 2)"));
    const db::Recordset rs = database->query(QStringLiteral("SELECT * FROM SAMPLE ORDER BY code"));
    database->execute(QStringLiteral("DELETE FROM SAMPLE"));
    ASSERT_EQ(rs.rowCount(), 2);
    EXPECT_TRUE(rs.value(0, QStringLiteral("NOTE")).isNull());
    EXPECT_FALSE(rs.value(1, QStringLiteral("note")).isNull());
    EXPECT_EQ(rs.text(1, QStringLiteral("note")), QString());
}

TEST_F(DatabaseTest, CatalogueFindsTablesWithoutLetterCaseAndListsDeclaredTypes) {
    EXPECT_TRUE(database->tableExists(QStringLiteral("sample")));
    const auto columns = database->columns(QStringLiteral("SAMPLE"));
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].declaredType, QStringLiteral("TEXT(4)"));
    EXPECT_EQ(columns[0].keyPosition, 1);
    EXPECT_EQ(columns[2].declaredType, QStringLiteral("BYTE"));
}

} // namespace
