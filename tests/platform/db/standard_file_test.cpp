// The database file stays a standard one: the engine's own shell checks and reads it, after the
// demo is built and after a save.
#include "familydb/family_database.h"
#include "platform/db/database.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the sqlite3 shell with -bail on the file and one SQL argument and returns its output
// trimmed, one line per result row. A run still going after 60 seconds, or ending with a nonzero
// exit code, gives "failed: " and the shell's error text, so the comparisons below print why they
// failed.
QString shellAnswer(const QString& shell, const QString& file, const QString& sql) {
    QProcess run;
    run.start(shell, {QStringLiteral("-bail"), file, sql});
    if (!run.waitForFinished(60000) || run.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(run.readAllStandardError());
    return QString::fromUtf8(run.readAllStandardOutput()).trimmed();
}

// The header and box rows of a return rewritten in one transaction, as a save does.
void saveReturn(db::Database& base, const QString& ruc, int boxes) {
    // Both deletes share this condition and only the bound number changes, so each save clears
    // exactly the header and box rows it then writes again.
    const QString key = QStringLiteral(" WHERE tip_doc_d = 6 AND DOC_ID_D = ? AND PERIODO = '2009' AND "
                                       "FORMULARIO = '7724'");
    db::Database::Transaction save(base);
    base.execute(QStringLiteral("DELETE FROM CAB") + key, {ruc});
    base.execute(QStringLiteral("DELETE FROM DET") + key, {ruc});
    base.execute(
        QStringLiteral("INSERT INTO CAB VALUES (6, ?, '2009', '7724', 0, '14/12/2026', '', '', '', '', "
                       "'0', 0, '123456')"),
        {ruc});
    // Boxes are numbered from 100 and each value is a thousand times its number: with 80 boxes,
    // rows 100 to 179 hold values 100000 to 179000.
    for (int box = 100; box < 100 + boxes; ++box) {
        base.execute(
            QStringLiteral("INSERT INTO DET VALUES (6, ?, '2009', '7724', 0, ?, ?, '01', 0, '654321')"),
            {ruc, QString::number(box), QString::number(box * 1000)});
    }
    // Until this commit the deletes and inserts are one transaction, so the file holds either the
    // previous return or the new one.
    save.commit();
}

TEST(StandardFile, TheEnginesShellChecksAndReadsTheDemoDatabaseBeforeAndAfterASave) {
    // findExecutable searches PATH; with no shell found, the test is skipped rather than failed.
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty())
        GTEST_SKIP() << "the sqlite3 program is not installed (Debian package sqlite3, "
                        "scripts/install-deps): the check of the file by the standard shell did not run";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess demo;
    demo.start(QStringLiteral(FAMILYDB_PROGRAM), {QStringLiteral("--demo"), dir.path()});
    ASSERT_TRUE(demo.waitForFinished(120000));
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    const QString file = QDir(dir.path()).filePath(QString::fromLatin1(familydb::kDatabaseName));

    EXPECT_EQ(shellAnswer(shell, file, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));

    {
        // The connection is released at the closing brace, before the shell opens the file again.
        auto base = db::Database::open(file);
        saveReturn(*base, QStringLiteral("10408725131"), 120);
        // The second save replaces the 120 box rows of the first with 80, so DET counts 80 below
        // while CAB keeps its single header row.
        saveReturn(*base, QStringLiteral("10408725131"), 80);
    }
    EXPECT_EQ(shellAnswer(shell, file, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(shellAnswer(shell, file,
                          QStringLiteral("SELECT count(*) FROM DET; SELECT count(*) FROM CAB; "
                                         "SELECT count(*) > 0 FROM PARAM WHERE rtrim(Numero) COLLATE NOCASE "
                                         "= '044' AND rtrim(Argumento) COLLATE NOCASE = '6'")),
              QStringLiteral("80\n1\n1"))
        << "the second save replaced the first one's rows; the shell reads PARAM through its index";
}

} // namespace
