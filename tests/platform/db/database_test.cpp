/*
 * Checks the db layer's Database and Cursor over an SQLite file: how failures of opening and of
 * statements map onto the program's error numbers, which paths count as the database's own files,
 * transactions, kept statements, binding of values, key comparison, defined functions and
 * rewriting stored table definitions. Most tests use the SampleDatabase fixture, which provides a
 * temporary folder, the path of a database holding the SAMPLE table, an open connection and
 * helpers. errorOf runs a statement and gives the number it fails with, 0 when it runs, and count
 * gives the rows of SAMPLE. SAMPLE has a key code of at most four letters, a note and a small
 * column declared BYTE, as the failures below show.
 */
#include "platform/db/collation.h"
#include "platform/db/cursor.h"
#include "schema/schema.h"
#include "tests/platform/db/sample_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

using db::Database;
using db::DbError;
using db::OnRowError;
using DatabaseTest = SampleDatabase;

// Gives the DbError number that opening path fails with, or 0 when it opens; the short busy
// timeout keeps a locked file from stalling the test, and a successful open's result is not kept.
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
    // The folder itself exists but is no database file, and gives InvalidPath rather than
    // FileNotFound.
    EXPECT_EQ(openError(dir.path()), db::errc::InvalidPath);

    QFile junk(dir.filePath(QStringLiteral("junk.sqlite")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // A file that exists and has content but does not begin with the engine's header is
    // unrecognized rather than missing.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_EQ(openError(junk.fileName()), db::errc::UnrecognizedFormat);
}

// Every name that leads to the database's file, or to the engine's files beside it, is its own; what
// another file stands at, or nothing, is not.
TEST_F(DatabaseTest, AFileIsTheDatabasesOwnUnderEveryNameThatLeadsToIt) {
    // A write makes the engine create its -wal and -shm files beside the database, so they exist
    // to be linked below.
    database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('A', 'x', 1)"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const auto name = [&](const char* file) { return dir.filePath(QString::fromLatin1(file)); };
    // QFile::link makes a symbolic link; ::link below makes a hard link, a second name for the
    // very same file.
    ASSERT_TRUE(QFile::link(path, name("enlace.zip")));
    ASSERT_TRUE(QFile::link(path + QStringLiteral("-wal"), name("registro.pdf")));
    ASSERT_EQ(
        ::link(QFile::encodeName(path).constData(), QFile::encodeName(name("sub/copia.zip")).constData()), 0);
    ASSERT_TRUE(QFile::copy(path, name("duplicado.sqlite")));
    // sub/../t.sqlite climbs back out of sub to the database's own name, and the relative path
    // leads there from the current folder; a copy holds the same bytes but is another file, so
    // what counts is the file itself, not its content or name.
    const struct {
        QString path;
        bool own;
    } cases[] = {
        {path, true},
        {name("enlace.zip"), true},
        {name("sub/copia.zip"), true},
        {name("sub/../t.sqlite"), true},
        {QDir::current().relativeFilePath(path), true},
        {path + QStringLiteral("-wal"), true},
        {path + QStringLiteral("-shm"), true},
        {name("registro.pdf"), true},
        {name("duplicado.sqlite"), false},
        {name("nada.zip"), false},
        {dir.path(), false},
        {QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(database->isOwnFile(c.path), c.own);
    }

    // The file the engine has open is the database, whatever name it goes by now.
    const QString moved = name("sub/movida.sqlite");
    // Renaming under the open connection and then putting a copy at the old name separates the
    // file that is open from the name it was opened by.
    ASSERT_EQ(std::rename(QFile::encodeName(path).constData(), QFile::encodeName(moved).constData()), 0);
    ASSERT_TRUE(QFile::copy(name("duplicado.sqlite"), path));
    EXPECT_TRUE(database->isOwnFile(moved));
    EXPECT_FALSE(database->isOwnFile(path)) << "another file at its old name";
}

// The engine's files are known by what they belong to: after the database's folder is renamed, its
// log and index under the folder's new name, links to them, and a name the engine would take for its
// journal beside it are its own; the same names beside another file are not.
TEST(DatabaseFiles, TheEngineFilesAreItsOwnAfterItsFolderIsRenamed) {
    QTemporaryDir dir;
    const auto name = [&](const char* file) { return dir.filePath(QString::fromLatin1(file)); };
    // The database lives in a subfolder here so that the folder, not the file, can be renamed
    // while the connection stays open.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("base")));
    const auto database = Database::open(name("base/z.sqlite"), {.create = true});
    database->execute(schema::createTableSql(sampleTable()));
    database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('A', 'x', 1)"));
    ASSERT_TRUE(QFile::exists(name("base/z.sqlite-wal")));
    // After this rename nothing stands under base; the engine's files are found only under movida.
    ASSERT_EQ(std::rename(QFile::encodeName(name("base")).constData(),
                          QFile::encodeName(name("movida")).constData()),
              0);
    ASSERT_TRUE(QFile::link(name("movida/z.sqlite-wal"), name("registro.pdf")));
    ASSERT_EQ(::link(QFile::encodeName(name("movida/z.sqlite-shm")).constData(),
                     QFile::encodeName(name("indice.pdf")).constData()),
              0);
    ASSERT_TRUE(QFile::copy(name("movida/z.sqlite"), name("copia.sqlite")));
    ASSERT_TRUE(QFile::copy(name("movida/z.sqlite-wal"), name("copia.sqlite-wal")));
    // The journal name counts although no such file exists, while the old base name, copies with
    // the engine's suffixes, another file's -wal and a name that merely begins with the -wal name
    // do not.
    const struct {
        const char* path;
        bool own;
    } cases[] = {
        {"movida/z.sqlite", true},
        {"movida/z.sqlite-wal", true},
        {"movida/z.sqlite-shm", true},
        {"movida/z.sqlite-journal", true},
        {"movida/../movida/z.sqlite-wal", true},
        {"registro.pdf", true},
        {"indice.pdf", true},
        {"base/z.sqlite-wal", false},
        {"copia.sqlite", false},
        {"copia.sqlite-wal", false},
        {"copia.sqlite-journal", false},
        {"movida/otra.sqlite-wal", false},
        {"movida/z.sqlite-wal.pdf", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(database->isOwnFile(name(c.path)), c.own);
    }
}

TEST_F(DatabaseTest, ADatabaseHeldExclusivelyGives3051) {
    // In exclusive locking mode the lock taken by the write transaction stays held, so a second
    // connection cannot open the file.
    database->execute(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    database->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('A', 'x', 1)"));
    EXPECT_EQ(openError(path), db::errc::ExclusiveLock);
}

TEST_F(DatabaseTest, StatementFailuresCarryTheEngineNumbers) {
    database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('A', 'x', 1)"));
    // Each case breaks one rule: a code already used, an empty code, a code of five letters, 256
    // in the one-byte column, a null key, then an unknown table, an unknown column, a table name
    // taken in another letter case, bad syntax and two statements in one text.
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
        {"SELECT 1; SELECT 2", {}, db::errc::CharactersAfterEnd},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(QString::fromLatin1(c.sql), c.params), c.number) << c.sql;
}

TEST(SqliteErrorNumbers, FailuresWithoutATellingMessageGoByTheirResultCode) {
    // Every case passes the same message, so the number must come from the code; an extended code
    // keeps its primary code in the low byte, so 5 | (2 << 8), which is 517, maps as 5 does, and
    // 10 | (4 << 8), which is 1034, as 10.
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
        {13, db::errc::DiskFull},
        {10 | (4 << 8), db::errc::DiskError}, // input/output error, extended code
        {11, db::errc::Damaged},              // corrupt
        {1, db::errc::Reserved},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::mapSqliteError(c.sqliteCode, QStringLiteral("database is busy")), c.number)
            << c.sqliteCode;
}

TEST_F(DatabaseTest, AWriteWhileAnotherProgramWritesGives3260AndTheStandardText) {
    // The other connection's BEGIN IMMEDIATE takes the write lock and keeps it through its insert,
    // so this connection's write fails; PassOver does not pass over a locked file.
    auto other = Database::open(path, {.busyTimeoutMs = 50});
    other->execute(QStringLiteral("BEGIN IMMEDIATE"));
    other->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('A', 'x', 1)"));
    EXPECT_EQ(errorOf(QStringLiteral("INSERT INTO SAMPLE VALUES ('B', 'x', 1)"), {}, OnRowError::PassOver),
              db::errc::RecordLocked);
    // Rolling back releases the lock before the fixture's connection is used again.
    other->execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(db::standardText(db::errc::RecordLocked),
              QStringLiteral("No se pudo actualizar; actualmente bloqueado."));
    // The connection runs with a write-ahead log, the -wal file the ownership tests above link to.
    EXPECT_EQ(database->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
}

TEST_F(DatabaseTest, ByDefaultARefusedRowFailsTheWholeStatement) {
    database->execute(QStringLiteral("CREATE TABLE SRC (code TEXT, note TEXT, small INT)"));
    // Row A fits but B's note is too long for SAMPLE's note column, so one refused row decides for
    // the whole statement.
    database->execute(QStringLiteral("INSERT INTO SRC VALUES ('A', 'ok', 1), ('B', 'too long', 2)"));
    try {
        database->execute(QStringLiteral("INSERT INTO SAMPLE SELECT * FROM SRC"));
        ADD_FAILURE() << "the too long note was passed over";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), db::errc::FieldTooSmall);
    }
    // Zero rows: A, copied before B failed, was undone along with the statement.
    EXPECT_EQ(count(), 0);
}

// The installer keeps the row id of each row it writes, to change that row and no other later.
TEST_F(DatabaseTest, TheLastInsertedRowIsTheOneJustWrittenAndARefusedRowLeavesIt) {
    database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('A', 'x', 1)"));
    database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('B', 'y', 2)"));
    const qint64 b = database->lastInsertedRow();
    EXPECT_EQ(database->scalar(QStringLiteral("SELECT code FROM SAMPLE WHERE rowid = ?"), {b}).toString(),
              "B");
    // The duplicate A is refused, and the refused insert leaves the last row id at B's.
    EXPECT_NE(errorOf(QStringLiteral("INSERT INTO SAMPLE VALUES ('A', 'dup', 3)")), 0);
    EXPECT_EQ(database->lastInsertedRow(), b);
}

TEST_F(DatabaseTest, PassOverSkipsTheRowsThatCannotBeWrittenAndKeepsTheRest) {
    database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('A', 'x', 1)"));
    database->execute(QStringLiteral("CREATE TABLE SRC (code TEXT, note TEXT, small INT)"));
    // SRC holds a duplicate of A, a new B and an empty code that breaks the zero-length rule.
    database->execute(
        QStringLiteral("INSERT INTO SRC VALUES ('A', 'dup', 1), ('B', 'new', 2), ('', 'empty', 3)"));

    // With PassOver, even in lower-case keywords, A and the empty code are passed over and only B
    // goes in, so SAMPLE holds 2 rows and A keeps its note x rather than dup.
    EXPECT_EQ(errorOf(QStringLiteral("insert into SAMPLE select * from SRC"), {}, OnRowError::PassOver), 0);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(database->scalar(QStringLiteral("SELECT note FROM SAMPLE WHERE code = 'A'")).toString(), "x");

    // Without PassOver the same statement meets A and B both present and fails on a duplicate.
    EXPECT_EQ(errorOf(QStringLiteral("INSERT INTO SAMPLE SELECT * FROM SRC")), db::errc::DuplicateKey);
    EXPECT_EQ(count(), 2) << "a failing statement takes no effect";
}

TEST_F(DatabaseTest, TrimmedKeysIgnoreCaseAndTrailingBlanksThroughAnIndexOfTheSameExpression) {
    database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('6 ', 'x', 1)"));
    database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('Ab', 'y', 1)"));
    database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES (?, 'z', 1)"), {QString::fromUtf8("Ñu")});
    // The index is built on the very expression the lookup and the ordering use, which is what
    // lets EXPLAIN QUERY PLAN report it below.
    database->execute(
        QStringLiteral("CREATE INDEX IX_SAMPLE ON SAMPLE (%1)").arg(db::trimmedKey(QStringLiteral("code"))));
    const QString lookup =
        QStringLiteral("SELECT note FROM SAMPLE WHERE %1").arg(db::trimmedKeyEquals(QStringLiteral("code")));
    // Letter case counts only outside ASCII: the keys are codes and numbers.
    const struct {
        const char* probe;
        const char* note;
    } cases[] = {{"6", "x"}, {"6  ", "x"}, {"aB", "y"}, {"AB ", "y"}, {"Ñu ", "z"}, {" 6", ""}, {"A", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(database->scalar(lookup, {QString::fromUtf8(c.probe)}).toString(),
                  QString::fromUtf8(c.note))
            << c.probe;
    EXPECT_TRUE(database->query(QStringLiteral("EXPLAIN QUERY PLAN ") + lookup, {QStringLiteral("6")})
                    .text(0, QStringLiteral("detail"))
                    .contains(QLatin1String("USING INDEX IX_SAMPLE")));

    database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('b', 'w', 1)"));
    const db::Recordset ordered = database->query(
        QStringLiteral("SELECT code FROM SAMPLE ORDER BY %1").arg(db::trimmedKey(QStringLiteral("code"))));
    QStringList codes;
    for (int i = 0; i < ordered.rowCount(); ++i)
        codes << ordered.text(i, 0);
    // Ordered by the same key, 6 comes before the letters, Ab before b because case is ignored and
    // ab sorts before b, and Ñu, outside ASCII, last.
    EXPECT_EQ(codes, (QStringList{QStringLiteral("6 "), QStringLiteral("Ab"), QStringLiteral("b"),
                                  QString::fromUtf8("Ñu")}));
}

TEST_F(DatabaseTest, KeysAreUniqueWithoutLetterCaseButKeepTrailingBlanks) {
    database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('Ab', 'y', 1)"));
    EXPECT_EQ(errorOf(QStringLiteral("INSERT INTO SAMPLE VALUES ('AB', 'z', 1)")), db::errc::DuplicateKey);
    // Here the trailing blank makes a distinct key, unlike the trimmed lookups above, where 6
    // found '6 '.
    EXPECT_EQ(errorOf(QStringLiteral("INSERT INTO SAMPLE VALUES ('Ab ', 'z', 1)")), 0);
    EXPECT_FALSE(database->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'SAMPLE'"))
                     .toString()
                     .contains(QLatin1String(db::kTextCollation)))
        << "the schema names no collation of the program's own";
}

TEST(TextCollation, OrdersWithoutCaseAndComparesAccentedLetters) {
    auto cmp = [](const char* a, const char* b) {
        return db::compareText(a, static_cast<int>(std::strlen(a)), b, static_cast<int>(std::strlen(b)));
    };
    EXPECT_LT(cmp("abc", "ABD"), 0);
    // Ñ against ñ compares equal, and the two trailing blanks of peña are ignored.
    EXPECT_EQ(cmp("PEÑA", "peña  "), 0);
    EXPECT_GT(cmp("b", "A"), 0);
    EXPECT_LT(cmp("ab", "abc"), 0);
}

TEST_F(DatabaseTest, ATransactionLeftWithoutCommitTakesNoEffect) {
    try {
        // The inner transaction nests in the outer one; its commit takes effect only when the
        // outer one commits too.
        Database::Transaction outer(*database);
        database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('A', 'x', 1)"));
        {
            Database::Transaction inner(*database);
            database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('B', 'x', 1)"));
            inner.commit();
        }
        // The throw leaves both scopes, so the outer transaction is destroyed without commit and
        // both rows, the inner's committed one included, are gone.
        throw std::runtime_error("halfway");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(count(), 0);

    Database::Transaction done(*database);
    database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('C', 'x', 1)"));
    done.commit();
    EXPECT_EQ(count(), 1);
}

TEST_F(DatabaseTest, KeptStatementsSeeOtherWritersAndFollowSchemaChanges) {
    database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('A', 'x', 1)"));
    EXPECT_EQ(count(), 1);
    {
        // The other connection closes at the end of this block, after its write has gone in.
        auto other = Database::open(path, {.busyTimeoutMs = 1000});
        other->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('B', 'x', 1)"));
    }
    EXPECT_EQ(count(), 2) << "a kept statement holds no old snapshot";

    // Dropping and creating the table again changes the schema under the statement count runs.
    database->execute(QStringLiteral("DROP TABLE SAMPLE"));
    EXPECT_EQ(errorOf(QStringLiteral("SELECT count(*) FROM SAMPLE")), db::errc::TableNotFound);
    database->execute(schema::createTableSql(sampleTable()));
    EXPECT_EQ(count(), 0);

    // More texts than are kept: the first is compiled again when it comes back.
    for (int i = 0; i < 300; ++i)
        database->scalar(QStringLiteral("SELECT count(*) FROM SAMPLE WHERE small <> %1").arg(i));
    EXPECT_EQ(count(), 0);
}

TEST_F(DatabaseTest, EachRunBindsItsOwnValues) {
    const QString insert = QStringLiteral("INSERT INTO SAMPLE VALUES (?, ?, ?)");
    // Only one of three values is bound, so the run fails, and the next run binds its own three
    // with nothing left over.
    EXPECT_EQ(errorOf(insert, {QStringLiteral("A")}), db::errc::TooFewParameters);
    database->execute(insert, {QStringLiteral("A"), QStringLiteral("note"), 1});
    // A null QVariant binds NULL, which row B reads back as null.
    database->execute(insert, {QStringLiteral("B"), QVariant(), 2});
    database->execute(insert, {QStringLiteral("C"), QString(), 3});
    const db::Recordset rs = database->query(QStringLiteral("SELECT note, small FROM SAMPLE ORDER BY code"));
    ASSERT_EQ(rs.rowCount(), 3);
    EXPECT_EQ(rs.text(0, 0), QStringLiteral("note"));
    EXPECT_TRUE(rs.value(1, 0).isNull());
    EXPECT_FALSE(rs.value(2, 0).isNull()) << "a null QString is the empty text";
    EXPECT_EQ(rs.value(2, 1).toInt(), 3);
    // Rows A and B have small 1 and 2, below 3, so the update changes 2; C's 3 stays.
    EXPECT_EQ(database->execute(QStringLiteral("UPDATE SAMPLE SET small = 4 WHERE small < 3")), 2);
    EXPECT_EQ(database->execute(QStringLiteral("CREATE TABLE OTHER (x TEXT)")), 0)
        << "a statement that changed no row counts none";
}

// A date is stored as the text the toolkit writes for it, "yyyy-mm-dd".
TEST_F(DatabaseTest, DatesAreBoundAsTheirIsoText) {
    // Years below 1000, year 1, years past 9999, a negative year and the invalid date are
    // included; each must read back as the toolkit's own ISO text for it.
    for (const QDate date :
         {QDate(1899, 1, 1), QDate(2009, 12, 31), QDate(2010, 3, 5), QDate(999, 7, 9), QDate(1, 1, 1),
          QDate(9999, 12, 31), QDate(10000, 1, 1), QDate(-5, 1, 1), QDate()}) {
        const db::Recordset rs = database->query(QStringLiteral("SELECT ?"), {date});
        EXPECT_EQ(rs.text(0, 0), date.toString(Qt::ISODate)) << date.toString(Qt::ISODate).toStdString();
    }
}

// One text passed again and again, from the same memory or from a copy, runs the statement it
// names; another text in the same memory's place is another statement.
TEST_F(DatabaseTest, AStatementPassedAgainIsTheSameWhereverItsTextLies) {
    const QString insert = QStringLiteral("INSERT INTO SAMPLE VALUES (?, 'n', ?)");
    for (int i = 0; i < 3; ++i)
        database->execute(insert, {QStringLiteral("K%1").arg(i), i});
    // With small 0, 1 and 2: >= 1 counts 2; rewritten in place to <= 1 it counts 0 and 1, again 2,
    // though the QString may keep the same memory; > 1 counts 1; a copy of that text with 0 counts
    // 1 and 2.
    QString built = QStringLiteral("SELECT count(*) FROM SAMPLE WHERE small >= ?");
    EXPECT_EQ(database->scalar(built, {1}).toInt(), 2);
    built.replace(QStringLiteral(">="), QStringLiteral("<="));
    EXPECT_EQ(database->scalar(built, {1}).toInt(), 2) << "the text changed in place is another statement";
    built.replace(QStringLiteral("<="), QStringLiteral("> "));
    EXPECT_EQ(database->scalar(built, {1}).toInt(), 1);
    EXPECT_EQ(database->scalar(QString(built), {0}).toInt(), 2);
}

// Texts reach the engine whole, whatever their length or characters, bound or given back by a
// function: the engine measures them as the text itself.
TEST_F(DatabaseTest, TextsKeepEveryCharacterAndTheirLength) {
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"empty", QStringLiteral("")},
        {"one letter", QStringLiteral("a")},
        {"64 letters", QString(64, u'x')},
        {"65 letters", QString(65, u'y')},
        {"a NUL inside", QStringLiteral("a") + QChar(0) + QStringLiteral("b")},
        {"a NUL inside a long text", QString(80, u'z') + QChar(0) + QStringLiteral("b")},
        {"a NUL at the end", QStringLiteral("ab") + QChar(0)},
        {"accents", QStringLiteral("ÑANDÚ Ü")},
    };
    // same hands back its argument, so the third column carries each text through a defined
    // function and out again.
    database->defineFunction(QStringLiteral("same"), 1, [](const QVariantList& a) { return a[0]; });
    for (const auto& c : cases) {
        // length(CAST(? AS BLOB)) counts UTF-8 bytes, not characters: ÑANDÚ Ü has 7 characters but
        // 10 bytes, since Ñ, Ú and Ü take two each, and a NUL counts as one byte.
        const db::Recordset rs = database->query(QStringLiteral("SELECT ?, length(CAST(? AS BLOB)), same(?)"),
                                                 {c.text, c.text, c.text});
        EXPECT_EQ(rs.text(0, 0), c.text) << c.name;
        EXPECT_EQ(rs.value(0, 1).toInt(), c.text.toUtf8().size()) << c.name;
        EXPECT_EQ(rs.text(0, 2), c.text) << c.name;
    }
}

// ASCII texts are copied several characters at a time: a NUL at any place of a group, or of the
// characters after the last whole group, still keeps the whole text, lent or given through a
// QVariant, its length and every byte.
TEST_F(DatabaseTest, ANulAnywhereInATextIsStoredWithTheWholeText) {
    database->execute(QStringLiteral("CREATE TABLE NULS (x)"));
    // Every length from 1 to 12 with the NUL at every place, 78 texts in all; length 5 with the
    // NUL at 2 is a, b, NUL, d, e, five bytes.
    for (int length = 1; length <= 12; ++length) {
        for (int at = 0; at < length; ++at) {
            QString text;
            for (int i = 0; i < length; ++i)
                text += QChar(u'a' + i);
            text[at] = QChar(0);
            const QByteArray bytes = text.toUtf8();
            // The lent value is a view over text, which stays alive until the statement has run.
            const std::array<db::Value, 1> lent{QStringView(text)};
            database->execute(QStringLiteral("DELETE FROM NULS"));
            database->executeLent(QStringLiteral("INSERT INTO NULS VALUES (?)"), lent);
            database->execute(QStringLiteral("INSERT INTO NULS VALUES (?)"), {text});
            const db::Recordset rs = database->query(
                QStringLiteral("SELECT length(CAST(x AS BLOB)), CAST(x AS BLOB) FROM NULS ORDER BY rowid"));
            ASSERT_EQ(rs.rowCount(), 2);
            for (const int row : {0, 1}) {
                const char* how = row == 0 ? "lent" : "given";
                EXPECT_EQ(rs.value(row, 0).toInt(), length)
                    << how << ", length " << length << ", NUL at " << at;
                EXPECT_EQ(rs.value(row, 1).toByteArray(), bytes)
                    << how << ", length " << length << ", NUL at " << at;
            }
        }
    }
}

// Values lent as they stand are stored as the same values given through QVariant: a view of part
// of a text is that part alone, texts of every length and character whole, a null QString the
// empty text and std::monostate Null.
TEST_F(DatabaseTest, LentValuesAreStoredAsTheSameValuesGivenThroughVariants) {
    // Index 0 holds 6 and index 1 a bar, so sliced(2, 11) takes the eleven digits; the next bar is
    // at 13, so sliced(14, 5) takes ÑANDÚ.
    const QString line = QStringLiteral("6|20100047218|ÑANDÚ|");
    const struct {
        const char* name;
        db::Value lent;
        QVariant given;
    } cases[] = {
        {"a view of part of a text", QStringView(line).sliced(2, 11), QStringLiteral("20100047218")},
        {"a view of accents", QStringView(line).sliced(14, 5), QStringLiteral("ÑANDÚ")},
        {"a text given", QStringLiteral("note"), QStringLiteral("note")},
        {"an empty view", QStringView(u""), QStringLiteral("")},
        {"a null text", QString(), QString()},
        {"a NUL inside", QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
         QStringLiteral("a") + QChar(0) + QStringLiteral("b")},
        {"longer than the room kept", QString(20000, u'c'), QString(20000, u'c')},
        {"Null", std::monostate(), QVariant()},
        {"a whole number", qint64{-42}, qint64{-42}},
        {"a date", QDate(2009, 12, 31), QDate(2009, 12, 31)},
        {"an invalid date", QDate(), QDate()},
    };
    database->execute(QStringLiteral("CREATE TABLE LENT (x)"));
    const QString read = QStringLiteral("SELECT ?, typeof(?), length(CAST(? AS BLOB))");
    for (const auto& c : cases) {
        // The expected row comes from binding the QVariant in a SELECT, so both sides pass through
        // the engine and are compared by value, type name and byte length.
        const db::Recordset expected = database->query(read, {c.given, c.given, c.given});
        database->execute(QStringLiteral("DELETE FROM LENT"));
        const std::array<db::Value, 1> values{c.lent};
        database->executeLent(QStringLiteral("INSERT INTO LENT VALUES (?)"), values);
        const db::Recordset stored =
            database->query(QStringLiteral("SELECT x, typeof(x), length(CAST(x AS BLOB)) FROM LENT"));
        ASSERT_EQ(stored.rowCount(), 1) << c.name;
        EXPECT_EQ(stored.value(0, 0), expected.value(0, 0)) << c.name;
        EXPECT_EQ(stored.text(0, 1), expected.text(0, 1)) << c.name;
        EXPECT_EQ(stored.text(0, 2), expected.text(0, 2)) << c.name;
    }
    const std::array<db::Value, 1> tooFew{QStringView(u"K")};
    EXPECT_THROW(database->executeLent(QStringLiteral("INSERT INTO LENT VALUES (?, ?)"), tooFew), DbError);
}

// Texts lent to one statement that fill more than one block of kept room all arrive whole.
TEST_F(DatabaseTest, LentTextsFillingSeveralBlocksArriveWhole) {
    database->execute(QStringLiteral("CREATE TABLE WIDE (a TEXT, b TEXT, c TEXT, d TEXT, e TEXT)"));
    std::vector<QString> texts;
    // Five texts of 7000 letters each, 35000 letters bound to one statement.
    for (char16_t c = u'a'; c <= u'e'; ++c)
        texts.push_back(QString(7000, QChar(c)));
    const std::array<db::Value, 5> values{QStringView(texts[0]), QStringView(texts[1]), QStringView(texts[2]),
                                          QStringView(texts[3]), QStringView(texts[4])};
    database->executeLent(QStringLiteral("INSERT INTO WIDE VALUES (?, ?, ?, ?, ?)"), values);
    const db::Recordset rs = database->query(QStringLiteral("SELECT a, b, c, d, e FROM WIDE"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rs.text(0, i), texts[static_cast<std::size_t>(i)]) << i;
}

// A statement's texts stay whole while a function of it runs statements of its own, and texts of
// any size and number reach the engine.
TEST_F(DatabaseTest, TextsOfAStatementOutliveTheStatementsItsFunctionsRun) {
    // noted runs an insert of its own while the outer insert is still executing, then hands its
    // argument back unchanged.
    database->defineFunction(QStringLiteral("noted"), 1, [&](const QVariantList& a) {
        database->execute(QStringLiteral("INSERT INTO INNER_ROWS VALUES (?)"), {QString(5000, u'i')});
        return a[0];
    });
    const QString tail = QString(12000, u't');
    database->execute(QStringLiteral("CREATE TABLE OUTER_ROWS (x TEXT)"));
    database->execute(QStringLiteral("CREATE TABLE INNER_ROWS (x TEXT)"));
    // The outer row must read head-, 12000 t and -end joined, 12009 letters, after the inner
    // statement has used the connection.
    database->execute(QStringLiteral("INSERT INTO OUTER_ROWS VALUES (noted(?) || ? || ?)"),
                      {QStringLiteral("head-"), tail, QStringLiteral("-end")});
    EXPECT_EQ(database->scalar(QStringLiteral("SELECT x FROM OUTER_ROWS")).toString(),
              QStringLiteral("head-") + tail + QStringLiteral("-end"));
    EXPECT_EQ(database->scalar(QStringLiteral("SELECT x FROM INNER_ROWS")).toString(), QString(5000, u'i'));

    // Three large texts and a null QString, which comes back as the empty text, bound to one
    // statement.
    const QStringList texts = {QString(9000, u'a'), QString(9000, u'b'), QString(20000, u'c'), QString()};
    const db::Recordset rs =
        database->query(QStringLiteral("SELECT ?, ?, ?, ?"), {texts[0], texts[1], texts[2], texts[3]});
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(rs.text(0, i), texts[i]) << i;
    // The two 9000-letter texts joined by the engine must give 18000 letters.
    const QString sameOnWrite =
        database->scalar(QStringLiteral("SELECT ? || ?"), {texts[0], texts[1]}).toString();
    EXPECT_EQ(sameOnWrite, texts[0] + texts[1]);
}

// Reads that hand out rows keep their statements; one opened again while it is being read, or
// left by an exception, must not disturb the other readings.
TEST_F(DatabaseTest, AReadOpenedAgainInsideItselfReadsEveryRowAndLeavesTheStatementReusable) {
    database->execute(
        QStringLiteral("INSERT INTO SAMPLE VALUES ('A', 'x', 1), ('B', 'x', 2), ('C', 'y', 3)"));
    const QString sql = QStringLiteral("SELECT code FROM SAMPLE WHERE note = ? ORDER BY code");
    // codes runs sql through forEachRow and joins the codes read, so calling it inside the outer
    // loop opens again the very statement being read.
    const auto codes = [&](const QString& note) {
        QStringList read;
        database->forEachRow(sql, {note}, [&](const QVariantList& row) { read << row.at(0).toString(); });
        return read.join(u',');
    };
    QStringList outer;
    database->forEachRow(sql, {QStringLiteral("x")}, [&](const QVariantList& row) {
        // For each outer row, A then B, the nested reads give A,B for x and C for y, which builds
        // A:A,B:C B:A,B:C.
        outer << row.at(0).toString() + u':' + codes(QStringLiteral("x")) + u':' + codes(QStringLiteral("y"));
        db::Cursor cursor(*database, sql, {QStringLiteral("y")});
        ASSERT_TRUE(cursor.next());
        EXPECT_EQ(cursor.text(0), "C");
    });
    EXPECT_EQ(outer.join(u' '), QStringLiteral("A:A,B:C B:A,B:C"));

    // The callback's exception leaves the read halfway; the same statement must then read A,B from
    // the start.
    EXPECT_THROW(database->forEachRow(sql, {QStringLiteral("x")},
                                      [](const QVariantList&) { throw std::runtime_error("stop"); }),
                 std::runtime_error);
    EXPECT_EQ(codes(QStringLiteral("x")), QStringLiteral("A,B"));
}

// A column is found by its name in any letter case, accented names included, and only by its
// whole name; of two of one name, the first. Several names looked up at once find the same.
TEST_F(DatabaseTest, ACursorFindsAColumnByItsWholeNameInAnyCase) {
    const db::Cursor cursor(
        *database, QStringLiteral("SELECT 1 AS [code], 2 AS [Año], 3 AS [mto_imp], 4 AS [mto_imp_cp], "
                                  "5 AS [ÉPOCA], 6 AS [k], 7 AS [Code]"));
    // Code in column 6 repeats code, so code in any case lands on 0; ano and EPOCA find nothing
    // because accents count, and mto_im and mto_imp_c, mere prefixes, find nothing either.
    const struct {
        const char16_t* name;
        int index;
    } cases[] = {
        {u"code", 0},       {u"CODE", 0},     {u"Code", 0},    {u"año", 1},        {u"AÑO", 1},
        {u"ano", -1},       {u"mto_imp", 2},  {u"MTO_IMP", 2}, {u"mto_imp_cp", 3}, {u"mto_im", -1},
        {u"mto_imp_c", -1}, {u"época", 4},    {u"EPOCA", -1},  {u"K", 5},          {u"\u212a", 5},
        {u"", -1},          {u"missing", -1},
    };
    std::vector<QStringView> names;
    for (const auto& c : cases) {
        EXPECT_EQ(cursor.columnIndex(QString::fromUtf16(c.name)), c.index)
            << QString::fromUtf16(c.name).toStdString();
        names.emplace_back(c.name);
    }
    // The batch lookup takes views of the same names and must give the same indexes in the same
    // order.
    const std::vector<int> found = cursor.columnIndexes(names);
    ASSERT_EQ(found.size(), std::size(cases));
    for (std::size_t i = 0; i < found.size(); ++i)
        EXPECT_EQ(found[i], cases[i].index) << names[i].toString().toStdString();
}

// A value written into a text kept from value to value reads as the text made for it alone,
// whatever the kept text held before, and a copy taken of it earlier keeps its own value.
TEST_F(DatabaseTest, AValueWrittenIntoAKeptTextIsTheTextOfTheValue) {
    db::Cursor cursor(*database,
                      QStringLiteral("SELECT 'a longer text than the next ones', 42, -7, 2.5, 1e300, "
                                     "'Ñandú €', '', NULL, x'41', 'x', 'café', 'ABC'"));
    ASSERT_TRUE(cursor.next());
    QString kept;
    QString copy;
    // The first column is the longest text, so each later, shorter value written into kept must
    // leave none of the earlier characters behind.
    for (int column = 0; column < 12; ++column) {
        cursor.textInto(column, kept);
        EXPECT_EQ(kept, cursor.textOf(column)) << column;
        EXPECT_EQ(copy, column == 0 ? QString() : cursor.textOf(column - 1)) << column;
        // copy now shares kept's text, and the next textInto must leave it as it is, which the
        // check against the previous column shows.
        copy = kept;
    }
}

TEST_F(DatabaseTest, SnapshotsKeepNullApartFromEmptyAndOutliveDeletes) {
    database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('A', NULL, 1), ('B', '', 2)"));
    // rs is taken before the delete, which leaves its two rows in place.
    const db::Recordset rs = database->query(QStringLiteral("SELECT * FROM SAMPLE ORDER BY code"));
    database->execute(QStringLiteral("DELETE FROM SAMPLE"));
    ASSERT_EQ(rs.rowCount(), 2);
    // NOTE finds the note column in any case; A's NULL stays null, while B's '' is not null and
    // reads as the empty text.
    EXPECT_TRUE(rs.value(0, QStringLiteral("NOTE")).isNull());
    EXPECT_FALSE(rs.value(1, QStringLiteral("note")).isNull());
    EXPECT_EQ(rs.text(1, QStringLiteral("note")), QString());
}

TEST_F(DatabaseTest, ADefinedFunctionComputesAValueOfEachRowOfOneStatement) {
    database->execute(
        QStringLiteral("INSERT INTO SAMPLE VALUES ('A', NULL, 1), ('B', '', 2), ('C', 'x', 3)"));
    // The arguments come typed as rows are read; the result is stored as a bound value is.
    const auto describe = [](const QVariantList& a) {
        const QString note =
            a[1].isNull() ? QStringLiteral("null") : QLatin1Char('\'') + a[1].toString() + '\'';
        return QVariant(a[0].toString() + QLatin1Char(':') + note + QLatin1Char(':') +
                        QString::fromLatin1(a[2].typeName()));
    };
    database->defineFunction(QStringLiteral("describe"), 3, describe);
    const QString select = QStringLiteral("SELECT describe(code, note, small) FROM SAMPLE ORDER BY code");
    const db::Recordset rs = database->query(select);
    ASSERT_EQ(rs.rowCount(), 3);
    EXPECT_EQ(rs.text(0, 0), QStringLiteral("A:null:qlonglong"));
    EXPECT_EQ(rs.text(1, 0), QStringLiteral("B:'':qlonglong"));
    EXPECT_EQ(rs.text(2, 0), QStringLiteral("C:'x':qlonglong"));

    // Defined again, the kept statement calls the new one.
    database->defineFunction(QStringLiteral("describe"), 3, [](const QVariantList& a) { return a[2]; });
    // Row C is the third by code and its small is 3, which the new describe returns.
    EXPECT_EQ(database->query(select).value(2, 0).toInt(), 3);
    database->defineFunction(QStringLiteral("describe"), 3, [](const QVariantList&) { return QVariant(); });
    // scalar reads the first row, A, whose result is now NULL.
    EXPECT_TRUE(database->scalar(select).isNull());
}

// A function defined as a plain function reads its arguments in place, by their type, and is handed
// the data it was defined with; defined again, a kept statement calls the new one with its data.
TEST_F(DatabaseTest, ANativeFunctionReadsItsArgumentsInPlaceWithItsData) {
    const auto describe = [](const void* data, const db::FunctionArguments& a, db::FunctionResult& result) {
        // data is the pointer given to defineFunction, here a QString; first and second are locals
        // that outlive every statement below.
        QString out = *static_cast<const QString*>(data);
        for (int i = 0; i < a.size(); ++i) {
            switch (a.type(i)) {
            case db::FunctionArguments::Type::Null:
                out += QStringLiteral("|null");
                break;
            case db::FunctionArguments::Type::Integer:
                out += QStringLiteral("|int ") + QString::number(a.integer(i));
                break;
            case db::FunctionArguments::Type::Real:
                out += QStringLiteral("|real ") + QString::number(a.real(i));
                break;
            case db::FunctionArguments::Type::Text:
                out += QStringLiteral("|text ") + a.text(i).toString();
                break;
            case db::FunctionArguments::Type::Blob:
                out += QStringLiteral("|blob ") + QString::number(a.blob(i).size());
                break;
            }
        }
        result.setText(out.toUtf8());
    };
    const QString first = QStringLiteral("first");
    database->defineFunction(QStringLiteral("describe"), 5, describe, &first);
    const QString select = QStringLiteral("SELECT describe(?, ?, ?, ?, ?)");
    // One parameter of each type: null, integer, real, text, and a three-byte blob holding a zero
    // byte.
    const QVariantList params{QVariant(), 42, 2.5, QStringLiteral("ÑANDÚ"), QByteArray("\0\1\2", 3)};
    EXPECT_EQ(database->scalar(select, params).toString(),
              QStringLiteral("first|null|int 42|real 2.5|text ÑANDÚ|blob 3"));

    const QString second = QStringLiteral("second");
    database->defineFunction(QStringLiteral("describe"), 5, describe, &second);
    // Only the first seven characters are compared: the data now points at second.
    EXPECT_EQ(database->scalar(select, params).toString().left(7), QStringLiteral("second|"));

    // A result of each kind, stored as it is set; Null when none is set.
    const auto give = [](const void*, const db::FunctionArguments& a, db::FunctionResult& result) {
        // The integer argument chooses which kind of result is set; 0 sets none.
        switch (a.integer(0)) {
        case 0:
            break;
        case 1:
            result.set(QVariant(qint64{-7}));
            break;
        case 2:
            result.setText(QUtf8StringView("seis", 4));
            break;
        default:
            result.set(QVariant(1.25));
        }
    };
    database->defineFunction(QStringLiteral("give"), 1, give, nullptr);
    const db::Recordset rs = database->query(QStringLiteral("SELECT give(0), give(1), give(2), give(3)"));
    EXPECT_TRUE(rs.value(0, 0).isNull());
    EXPECT_EQ(rs.value(0, 1).typeId(), QMetaType::LongLong);
    EXPECT_EQ(rs.value(0, 1).toLongLong(), -7);
    EXPECT_EQ(rs.text(0, 2), QStringLiteral("seis"));
    EXPECT_DOUBLE_EQ(rs.value(0, 3).toDouble(), 1.25);

    // What it throws fails the statement and reaches the caller; so does a position it lacks.
    const auto refuse = [](const void*, const db::FunctionArguments& a, db::FunctionResult&) {
        if (a.integer(0) == 2)
            throw DbError(db::errc::FieldTooSmall, QStringLiteral("refused"));
        (void)a.text(1); // past its one argument
    };
    database->defineFunction(QStringLiteral("refuse"), 1, refuse, nullptr);
    // refuse(1) reads an argument it lacks, and the std::out_of_range that throws passes out of
    // scalar unchanged.
    EXPECT_THROW(database->scalar(QStringLiteral("SELECT refuse(1)")), std::out_of_range);
    try {
        database->scalar(QStringLiteral("SELECT refuse(2)"));
        FAIL() << "the statement ran";
    } catch (const DbError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("refused"));
    }
}

TEST_F(DatabaseTest, WhatADefinedFunctionThrowsFailsTheStatementAndReachesTheCaller) {
    database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('A', NULL, 1), ('B', NULL, 2)"));
    database->defineFunction(QStringLiteral("refuse"), 1, [](const QVariantList& a) -> QVariant {
        if (a[0].toInt() == 2)
            throw DbError(db::errc::FieldTooSmall, QStringLiteral("refused"));
        return QStringLiteral("ok");
    });
    try {
        // Row A, small 1, gives ok, and row B, small 2, throws, so the update fails part way.
        database->execute(QStringLiteral("UPDATE SAMPLE SET note = refuse(small)"));
        FAIL() << "the statement ran";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), db::errc::FieldTooSmall);
        EXPECT_EQ(e.description(), QStringLiteral("refused"));
    }
    EXPECT_EQ(database->scalar(QStringLiteral("SELECT count(*) FROM SAMPLE WHERE note IS NULL")).toInt(), 2)
        << "the statement changed no row";
    EXPECT_THROW(database->scalar(QStringLiteral("SELECT refuse(small) FROM SAMPLE")), DbError);
    // The failure was handed over once: the next failure is the engine's own.
    EXPECT_EQ(errorOf(QStringLiteral("SELECT * FROM MISSING")), db::errc::TableNotFound);

    // Only the program's own statements call it, never a trigger stored in the file.
    database->execute(QStringLiteral("CREATE TRIGGER [t] AFTER INSERT ON SAMPLE BEGIN "
                                     "UPDATE SAMPLE SET note = refuse(1) WHERE code = NEW.code; END"));
    // refuse(1) would give ok, so the failing insert shows the trigger could not call the function
    // at all.
    EXPECT_NE(errorOf(QStringLiteral("INSERT INTO SAMPLE VALUES ('C', NULL, 3)")), 0);
}

TEST_F(DatabaseTest, CatalogueFindsTablesWithoutLetterCaseAndListsDeclaredTypes) {
    EXPECT_TRUE(database->tableExists(QStringLiteral("sample")));
    const auto columns = database->columns(QStringLiteral("SAMPLE"));
    // The three columns: code, declared TEXT(4) and first in the key, note, and small, declared
    // BYTE.
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].declaredType, QStringLiteral("TEXT(4)"));
    EXPECT_EQ(columns[0].keyPosition, 1);
    EXPECT_EQ(columns[2].declaredType, QStringLiteral("BYTE"));
}

// The definitions stored in place: the rule dropped holds nowhere, on this connection's kept
// statements and on another connection alike, the rows stay, and the catalogue is read-only again.
TEST_F(DatabaseTest, RewrittenDefinitionsTakeEffectEverywhereAndKeepTheRows) {
    database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('A', 'x', 1)"));
    // Opened before the rewrite, the other connection has already read the old definition.
    const auto other = Database::open(path);
    const QString insert = QStringLiteral("INSERT INTO SAMPLE VALUES (?, ?, ?)");
    const QVariantList emptyCode{QString(), QStringLiteral("y"), 2};
    // The empty code breaks the zl_code rule on both connections before the rewrite.
    ASSERT_EQ(errorOf(insert, emptyCode), db::errc::ZeroLength);
    EXPECT_THROW(other->execute(insert, emptyCode), DbError);

    const std::vector<db::TableDefinition> stored = database->tableDefinitions();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].name, QStringLiteral("SAMPLE"));
    QString lifted = stored[0].sql;
    const QString rule = QStringLiteral(" CONSTRAINT [zl_code] CHECK(length([code]) > 0)");
    ASSERT_TRUE(lifted.contains(rule)) << lifted.toStdString();
    lifted.remove(rule);
    // MISSING names no table, and the rewrite passes it over without failing.
    database->rewriteTableDefinitions(
        {{QStringLiteral("SAMPLE"), lifted}, {QStringLiteral("MISSING"), lifted}});

    EXPECT_EQ(database->tableDefinitions()[0].sql, lifted);
    EXPECT_EQ(errorOf(insert, emptyCode), 0);
    // The empty-code row just inserted through database goes first, or the other connection's
    // insert would fail as a duplicate key.
    other->execute(QStringLiteral("DELETE FROM SAMPLE WHERE code = ''"));
    EXPECT_NO_THROW(other->execute(insert, emptyCode));
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(errorOf(insert, {QStringLiteral("ABCDE"), QString(), 2}), db::errc::FieldTooSmall)
        << "the other rules stay";
    EXPECT_NE(errorOf(QStringLiteral("UPDATE sqlite_master SET sql = sql WHERE name = 'SAMPLE'")), 0);
    EXPECT_EQ(database->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// A definition the engine cannot read would leave a file no connection opens: it is refused and
// nothing changes.
TEST_F(DatabaseTest, ARewriteTheEngineCannotReadChangesNothing) {
    database->execute(QStringLiteral("INSERT INTO SAMPLE VALUES ('A', 'x', 1)"));
    const QString before = database->tableDefinitions()[0].sql;
    EXPECT_THROW(
        database->rewriteTableDefinitions({{QStringLiteral("SAMPLE"), QStringLiteral("CREATE TABLE (")}}),
        DbError);
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(database->tableDefinitions()[0].sql, before);
    EXPECT_EQ(count(), 1);
    // Closing and opening the file again shows that it still opens and reads its 1 row.
    database.reset();
    const auto again = Database::open(path);
    EXPECT_EQ(again->scalar(QStringLiteral("SELECT count(*) FROM SAMPLE")).toInt(), 1);
    EXPECT_EQ(again->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

} // namespace
