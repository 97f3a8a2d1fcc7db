/*
 * Checks db::Database::Transaction against a second connection opened straight through the SQLite
 * C API in the same process. A save keeps another writer out until it commits, waits for a writer
 * already holding the lock, rolls back whole when the engine refuses the commit, nests, and
 * refuses statements once the engine has ended it. TransactionTest adds codes() and insert() over
 * SAMPLE to what SampleDatabase provides: database, path, count() and errorOf().
 */
#include "tests/platform/db/sample_database.h"

#include <QStringList>
#include <atomic>
#include <chrono>
#include <future>
#include <sqlite3.h>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;
using db::Database;
using db::DbError;
using db::OnRowError;

// Another program's connection to the same file, through the engine alone.
class OtherProgram {
public:
    explicit OtherProgram(const QString& path) {
        // Opened read-write without create, so the file must already exist. The 5000 ms busy
        // timeout makes its statements wait for a held lock instead of failing at once with
        // SQLITE_BUSY.
        if (sqlite3_open_v2(path.toUtf8().constData(), &handle_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the database");
        sqlite3_busy_timeout(handle_, 5000);
    }
    ~OtherProgram() { sqlite3_close(handle_); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Returns the SQLite result code; sqlite3_exec runs semicolon-separated statements in order,
    // so one call can begin a transaction and write.
    int exec(const char* sql) { return sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* handle_ = nullptr;
};

// Waits as a save does: long enough for the other program to finish its write.
class TransactionTest : public SampleDatabase {
protected:
    TransactionTest() : SampleDatabase(5000) {}

    // Sorted by code, so the comparisons do not depend on which side inserted first.
    QStringList codes() {
        const db::Recordset rs = database->query(QStringLiteral("SELECT code FROM SAMPLE ORDER BY code"));
        QStringList out;
        for (int i = 0; i < rs.rowCount(); ++i)
            out << rs.text(i, 0);
        return out;
    }
    void insert(const char* code) {
        database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES (?, 'x', 1)"),
                          {QString::fromLatin1(code)});
    }
};

TEST_F(TransactionTest, AnotherProgramWritingBetweenTheSavesReadAndWriteWaitsForTheSave) {
    Database::Transaction save(*database);
    EXPECT_EQ(count(), 0);

    std::atomic<bool> written = false;
    // A real thread under std::launch::async: its insert blocks in the busy timeout while the save
    // is open, and writer.get() below joins it.
    auto writer = std::async(std::launch::async, [&] {
        OtherProgram other(path);
        const int rc = other.exec("INSERT INTO SAMPLE VALUES ('O', 'other', 1)");
        written = true;
        return rc;
    });
    std::this_thread::sleep_for(300ms);
    // After 300 ms the insert must still be waiting; written is atomic, so this read of the
    // thread's store is well defined.
    EXPECT_FALSE(written) << "the other program wrote into the middle of the save";

    insert("S");
    save.commit();
    EXPECT_EQ(writer.get(), SQLITE_OK);
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("O"), QStringLiteral("S")}));
}

TEST_F(TransactionTest, ASaveWaitsOutAnotherProgramsWriteThenReadsItAndCommits) {
    OtherProgram other(path);
    // The transaction stays open after exec returns, so the other connection holds the write lock
    // with one uncommitted row.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE; INSERT INTO SAMPLE VALUES ('O', 'other', 1)"), SQLITE_OK);
    // The pause only gives the save time to start waiting; what is checked is the order.
    std::atomic<bool> committing = false;
    auto release = std::async(std::launch::async, [&] {
        std::this_thread::sleep_for(300ms);
        // Set before COMMIT, so it is already true whenever the lock can be released.
        committing = true;
        return other.exec("COMMIT");
    });

    // The constructor has to wait for the other connection's commit; had it returned earlier,
    // committing would still be false.
    Database::Transaction save(*database);
    EXPECT_TRUE(committing) << "the save began while the other program held the write lock";
    EXPECT_EQ(count(), 1) << "the save reads what the other program committed";
    insert("S");
    save.commit();

    EXPECT_EQ(release.get(), SQLITE_OK);
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("O"), QStringLiteral("S")}));
}

TEST_F(TransactionTest, ACommitTheEngineRefusesRollsBackAndReports) {
    // SQLite applies foreign_keys per connection and ignores it inside a transaction, so it is set
    // here first.
    database->execute(QStringLiteral("PRAGMA foreign_keys=ON"));
    database->execute(QStringLiteral("CREATE TABLE PARENT (id INTEGER PRIMARY KEY)"));
    // Being deferred, the missing parent 7 is not checked at the insert, only when the commit is
    // tried.
    database->execute(QStringLiteral(
        "CREATE TABLE CHILD (parent INTEGER REFERENCES PARENT(id) DEFERRABLE INITIALLY DEFERRED)"));
    {
        Database::Transaction save(*database);
        insert("A");
        database->execute(QStringLiteral("INSERT INTO CHILD VALUES (7)"));
        try {
            save.commit();
            ADD_FAILURE() << "the commit was reported as done";
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), db::errc::RelatedRecordRequired);
        }
        // Checked inside the scope, before save's destructor runs, so the refused commit itself
        // must have ended the transaction.
        EXPECT_FALSE(database->inTransaction());
    }
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(database->scalar(QStringLiteral("SELECT count(*) FROM CHILD")).toInt(), 0);

    Database::Transaction next(*database);
    insert("B");
    next.commit();
    EXPECT_EQ(codes(), QStringList{QStringLiteral("B")});
}

TEST_F(TransactionTest, ATooLongBoxValueFailsTheWholeSave) {
    const schema::Table* det = schema::findTable(QStringLiteral("DET"));
    ASSERT_NE(det, nullptr);
    database->execute(schema::createTableSql(*det));
    const QString insertBox =
        QStringLiteral("INSERT INTO DET VALUES (6, '10408725131', '2009', '7724', 0, ?, ?, "
                       "'01', 0, '000000')");
    database->execute(insertBox, {QStringLiteral("100"), QStringLiteral("previous")});

    // Even under PassOver, the 61-character value must abort the save and undo the delete; the
    // rows are checked after each mode.
    for (const OnRowError mode : {OnRowError::FailWhole, OnRowError::PassOver}) {
        try {
            Database::Transaction save(*database);
            database->execute(QStringLiteral("DELETE FROM DET WHERE DOC_ID_D = '10408725131'"));
            database->execute(insertBox, {QStringLiteral("101"), QString(60, QLatin1Char('9'))}, mode);
            database->execute(insertBox, {QStringLiteral("102"), QString(61, QLatin1Char('9'))}, mode);
            save.commit();
            ADD_FAILURE() << "a box value of 61 characters was passed over";
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), db::errc::FieldTooSmall);
        }
        // Only row 100 holding 'previous' may remain: a surviving delete or a kept 60-character
        // row would change the concatenation.
        EXPECT_EQ(database->scalar(QStringLiteral("SELECT group_concat(I_VALOR) FROM DET")).toString(),
                  QStringLiteral("previous"))
            << "the rows before the save are kept whole";
    }
}

TEST_F(TransactionTest, ANestedScopeRollsBackAloneAndTheOuterCommits) {
    Database::Transaction outer(*database);
    insert("A");
    {
        // Left without commit, this inner scope undoes only B; the committed second inner scope
        // keeps C for the outer commit.
        Database::Transaction inner(*database);
        insert("B");
    }
    {
        Database::Transaction inner(*database);
        insert("C");
        inner.commit();
    }
    outer.commit();
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
}

TEST_F(TransactionTest, AStatementAfterTheEngineEndedTheTransactionIsRefused) {
    Database::Transaction save(*database);
    insert("A");
    // As the engine does by itself after some failures (a full disk, an I/O error).
    database->execute(QStringLiteral("ROLLBACK"));
    // The ROLLBACK ended the engine's transaction behind the Transaction object, so a later
    // statement must be refused, not run in autocommit and kept.
    EXPECT_EQ(errorOf(QStringLiteral("INSERT INTO SAMPLE VALUES ('B', 'x', 1)")), db::errc::NoTransaction);
    EXPECT_THROW(save.commit(), DbError);
    EXPECT_EQ(count(), 0) << "nothing was written outside the transaction";
}

} // namespace
