/*
 * Tests of NuevoSpool, which registers a report by writing its bytes to a numbered file in a
 * folder and adding a SPOOL row holding the report code, a sequence per code, the time, the user
 * and the taxpayer. The Register fixture makes an RPT folder, inserts rows straight into SPOOL to
 * set up any state of the numbering, and reads a row back by its file name. The tests cover how
 * the next file and sequence numbers are chosen, failures that must leave neither row nor file,
 * hidden leftovers of killed writers beside hidden names of the database, a locked database, a
 * full disk, and SPOOL_REGISTRAR child processes that are killed or run side by side.
 */
#include "printing/report_writer.h"
#include "printing/spool.h"
#include "tests/support/held_locks.h"
#include "tests/support/small_disk.h"
#include "tests/support/statement_log.h"
#include "tests/support/testkit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <array>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace printing {
namespace {

// The fixed time of every registration, so an expected row can be written out in full with Fecha
// "2010-02-01 09:08:07".
const QDateTime kNow(QDate(2010, 2, 1), QTime(9, 8, 7));
// The bytes most registrations write, compared byte for byte with the file they land in.
const QByteArray kReport = "<!font!>Courier New<!/font!>\r\npPos|300|350|KAVEL|True|16|0|\r\n";

// Gives "<missing>" when the file cannot be opened, so a comparison shows that value and cannot
// pass as empty bytes.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class Register : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fixture.folder() + QStringLiteral("RPT");
        // A failed ASSERT in SetUp stops the test before anything is registered into a folder that
        // does not exist.
        ASSERT_TRUE(QDir().mkpath(folder));
    }

    // Registers kReport for the given code with document type 6, user DEMO and kNow, and returns
    // the file name that NuevoSpool chose.
    QString registerReport(const QString& code, const QString& docId = QStringLiteral("10408725131")) {
        return NuevoSpool(fixture.database(), {code, 6, docId, QStringLiteral("DEMO"), kNow}, folder,
                          kReport);
    }
    int rowCount() { return fixture.database().scalar(QStringLiteral("SELECT count(*) FROM SPOOL")).toInt(); }
    // Inserts a row directly with a date, user and taxpayer unlike a registration's, so a test can
    // set any Secuencia and Archivo, even ones that are not numbers, and can tell these rows apart
    // from new ones.
    void row(const char* code, const char* sequence, const char* file) {
        fixture.database().execute(
            QStringLiteral(
                "INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, tip_doc_d, DOC_ID_D) "
                "VALUES (?, ?, ?, '2009-12-31 10:00:00', 'OTRO', 6, '20100066603')"),
            {QString::fromLatin1(code), QString::fromLatin1(sequence), QString::fromLatin1(file)},
            db::OnRowError::FailWhole);
    }
    // The row registered under a file name, as "CodRep Secuencia Fecha Usuario tip_doc_d DOC_ID_D".
    QString rowOf(const QString& file) {
        const db::Recordset rs = fixture.database().query(
            QStringLiteral(
                "SELECT CodRep, Secuencia, Fecha, Usuario, tip_doc_d, DOC_ID_D FROM SPOOL WHERE Archivo = ?"),
            {file});
        // Gives "N rows" when the name matches no row or several, so the expectation fails showing
        // the count.
        if (rs.rowCount() != 1)
            return QStringLiteral("%1 rows").arg(rs.rowCount());
        QStringList values;
        // Values are joined in the SELECT's column order with one space, which lets callers take
        // fields with section().
        for (int c = 0; c < rs.columnCount(); ++c)
            values << rs.text(0, c);
        return values.join(u' ');
    }

    // Holds the database and its folder; some tests close it so other connections or processes can
    // use the file, and reopen it afterwards.
    testkit::FamilyFixture fixture;
    QString folder;
};

TEST_F(Register, FirstReportOfAnEmptyRegister) {
    // An empty register starts both series at 1: the file number is padded to eight digits and the
    // sequence to six.
    EXPECT_EQ(registerReport(kCodRepDeclaracion), QStringLiteral("00000001.PRN"));
    EXPECT_EQ(rowOf(QStringLiteral("00000001.PRN")),
              QStringLiteral("RP0020 000001 2010-02-01 09:08:07 DEMO 6 10408725131"));
    EXPECT_EQ(bytesOf(folder + QStringLiteral("/00000001.PRN")), kReport);
}

// A hidden name in the folder that is another name of the database is no writer's leftover: the
// registration neither opens it (closing it would drop the engine's locks) nor removes it.
TEST_F(Register, AHiddenNameOfTheDatabaseIsNoLeftover) {
    const QString database = fixture.database().path();
    const QString hidden = folder + QStringLiteral("/.00000001.PRN.0123abcd.tmp");
    // A hard link gives the database a second, hidden name shaped like a writer's leftover in the
    // report folder.
    ASSERT_EQ(::link(QFile::encodeName(database).constData(), QFile::encodeName(hidden).constData()), 0);
    // The engine's record locks are counted before registering; a count that is unchanged
    // afterwards shows the file was never opened and closed under the hidden name.
    const int engineLocks = testkit::heldLocks(database).ownRecordLocks;
    ASSERT_GT(engineLocks, 0);
    EXPECT_EQ(registerReport(kCodRepDeclaracion), QStringLiteral("00000001.PRN"));
    // A second registration also passes over the hidden name and leaves it in place.
    EXPECT_EQ(registerReport(kCodRepDeclaracion), QStringLiteral("00000002.PRN"));
    EXPECT_EQ(testkit::heldLocks(database).ownRecordLocks, engineLocks);
    EXPECT_TRUE(QFileInfo::exists(hidden));
}

// The report folder may lead to the database's own folder, where a hidden name of the database looks
// like what a writer of the database's file left when killed after the file took its name: nothing of
// the database is opened (the engine's locks stay) or removed, and the report is registered.
TEST_F(Register, AHiddenNameOfTheDatabaseBesideItIsNoLeftover) {
    const QString database = fixture.database().path();
    const QFileInfo file(database);
    // The report folder is replaced by a symbolic link to the database's own folder, so the
    // registration scans the folder where the database lives.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QFile::link(file.absolutePath(), folder));
    // The name has the shape of a leftover of the database's own file: a dot, the file name, a hex
    // part and ".tmp".
    const QString hidden = file.absolutePath() + QStringLiteral("/.%1.0000abcd.tmp").arg(file.fileName());
    ASSERT_EQ(::link(QFile::encodeName(database).constData(), QFile::encodeName(hidden).constData()), 0);
    const int engineLocks = testkit::heldLocks(database).ownRecordLocks;
    ASSERT_GT(engineLocks, 0);
    EXPECT_EQ(registerReport(kCodRepDeclaracion), QStringLiteral("00000001.PRN"));
    EXPECT_EQ(testkit::heldLocks(database).ownRecordLocks, engineLocks);
    EXPECT_TRUE(QFileInfo::exists(database));
    EXPECT_TRUE(QFileInfo::exists(hidden));
    EXPECT_EQ(rowCount(), 1);
    // The database must still pass its integrity check after the registration scanned its folder.
    EXPECT_EQ(fixture.database().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
}

// A file of another name that a writer killed after it took its name left with its hidden name is no
// report of the register's: the clean-up removes only numbered reports without their rows.
TEST_F(Register, OnlyNumberedReportsWithoutTheirRowsGoWithTheirHiddenNames) {
    const QString notes = folder + QStringLiteral("/notas.txt");
    const QString report = folder + QStringLiteral("/00000005.PRN");
    // Each file gets a hidden twin with the same contents through a hard link, as a killed writer
    // would leave after the file took its name.
    for (const QString& path : {notes, report}) {
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        written.write("del usuario");
        written.close();
        const QString hidden = folder + QStringLiteral("/.%1.0000abcd.tmp").arg(QFileInfo(path).fileName());
        ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(hidden).constData()), 0);
    }
    EXPECT_EQ(registerReport(kCodRepDeclaracion), QStringLiteral("00000001.PRN"));
    // Only the new report and notas.txt remain: 00000005.PRN had no row and went with its hidden
    // twin, and the hidden twin of notas.txt went too.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"00000001.PRN", "notas.txt"}));
    EXPECT_EQ(bytesOf(notes), "del usuario");
}

TEST_F(Register, SequenceCountsPerCodeAndFileNumberOverAllCodes) {
    // The numbers are left out of order on purpose: RP0020 reaches sequence 7, RP0021 reaches 3,
    // and the highest file over all codes is 10.
    row("RP0020", "000006", "00000008.PRN");
    row("RP0020", "000007", "00000010.PRN");
    row("RP0021", "000003", "00000009.PRN");

    // RP0021 continues its own sequence at 000004, while its file takes 11, after 00000010.PRN,
    // which belongs to RP0020.
    EXPECT_EQ(registerReport(kCodRepEnvio), QStringLiteral("00000011.PRN"));
    EXPECT_EQ(rowOf(QStringLiteral("00000011.PRN")),
              QStringLiteral("RP0021 000004 2010-02-01 09:08:07 DEMO 6 10408725131"));
    // A code without rows starts at 1, its file still after the highest of all.
    EXPECT_EQ(registerReport(QStringLiteral("RP0099")), QStringLiteral("00000012.PRN"));
    EXPECT_EQ(rowOf(QStringLiteral("00000012.PRN")),
              QStringLiteral("RP0099 000001 2010-02-01 09:08:07 DEMO 6 10408725131"));
}

TEST_F(Register, FileStandingUnderTheNextNumberIsNeitherTakenNorOverwritten) {
    row("RP0020", "000001", "00000001.PRN");
    // A file on disk without a row, as a report of another database would be.
    QFile stale(folder + QStringLiteral("/00000002.PRN"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("informe de otra base\r\n");
    stale.close();

    // Number 2 is passed over because a file already stands there, so the file is 3 while the
    // sequence, which counts only rows, is still 000002.
    EXPECT_EQ(registerReport(kCodRepDeclaracion), QStringLiteral("00000003.PRN"));
    EXPECT_EQ(rowOf(QStringLiteral("00000003.PRN")).section(u' ', 0, 1), QStringLiteral("RP0020 000002"));
    ASSERT_TRUE(stale.open(QIODevice::ReadOnly));
    EXPECT_EQ(stale.readAll(), "informe de otra base\r\n");
}

// Removing the folder makes writing the file fail, which throws WriteError before any row is
// added.
TEST_F(Register, FailureLeavesNoRowAndNoFile) {
    QDir(folder).removeRecursively();
    EXPECT_THROW(registerReport(kCodRepDeclaracion), WriteError);
    EXPECT_EQ(rowCount(), 0);

    ASSERT_TRUE(QDir().mkpath(folder));
    // A row the register refuses (a taxpayer number longer than its column) takes its file along.
    EXPECT_THROW(registerReport(kCodRepDeclaracion, QString(16, u'1')), db::DbError);
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());

    // A report run that fails halfway, after part of the report reached its file.
    EXPECT_THROW(
        NuevoSpool(fixture.database(),
                   {kCodRepDeclaracion, 6, QStringLiteral("10408725131"), QStringLiteral("DEMO"), kNow},
                   folder,
                   [](QIODevice& file) {
                       file.write(kReport.repeated(1000));
                       throw std::overflow_error("position beyond the 16-bit range");
                   }),
        std::overflow_error);
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());

    // Without the table, the registration fails at the database, and no file may stay behind
    // either.
    fixture.database().execute(QStringLiteral("DROP TABLE SPOOL"));
    EXPECT_THROW(registerReport(kCodRepDeclaracion), db::DbError);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A row whose number cannot be followed never stops the series: the next number follows the
// highest one that can be.
TEST_F(Register, RowsWhoseNumbersCannotBeFollowedArePassedOver) {
    // Each case gives the rows present, the file name expected next and the sequence expected in
    // its row.
    struct Case {
        const char* label;
        std::vector<std::array<const char*, 2>> rows; // Secuencia, Archivo
        const char* file;
        const char* sequence;
    };
    // Traces: "the last file number" cannot be followed, so the file restarts at 1 while the
    // sequence follows 000001; an exponent or a name of another width, with letters or with no
    // suffix, is passed over, so 00000007.PRN leads to 8; a lower-case suffix still counts, so 10
    // leads to 11; sequences 999999 and 1e3000 are passed over, so 000008 leads to 000009.
    const std::vector<Case> cases = {
        {"the last file number", {{"000001", "99999999.PRN"}}, "00000001.PRN", "000002"},
        {"an exponent", {{"000001", "1e300000.PRN"}, {"000002", "00000004.PRN"}}, "00000005.PRN", "000003"},
        {"other widths and letters",
         {{"000003", "00000007.PRN"},
          {"000004", "123.PRN"},
          {"000005", "ABCDEFGH.PRN"},
          {"000006", "00000009"}},
         "00000008.PRN",
         "000007"},
        {"a lower-case suffix", {{"000001", "00000010.prn"}}, "00000011.PRN", "000002"},
        {"odd sequences",
         {{"999999", "00000001.PRN"}, {"1e3000", "00000002.PRN"}, {"000008", "00000003.PRN"}},
         "00000004.PRN",
         "000009"},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty table and an empty folder, so no case's rows or files
        // sway the next.
        fixture.database().execute(QStringLiteral("DELETE FROM SPOOL"));
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const auto& [sequence, file] : c.rows)
            row("RP0020", sequence, file);
        const QString name = registerReport(kCodRepDeclaracion);
        EXPECT_EQ(name, QString::fromLatin1(c.file)) << c.label;
        EXPECT_EQ(rowOf(name).section(u' ', 0, 1),
                  QStringLiteral("RP0020 ") + QString::fromLatin1(c.sequence))
            << c.label;
    }
}

TEST_F(Register, AnExhaustedSeriesIsToldNotWrittenUnderAWrongName) {
    // 99999998 is the highest file number that can be followed, and its follower 99999999 already
    // has a row, so no name is left.
    row("RP0020", "000001", "99999998.PRN");
    row("RP0020", "000002", "99999999.PRN");
    EXPECT_THROW(registerReport(kCodRepDeclaracion), WriteError);
    // Nothing is added: both rows remain and no file was made in the folder.
    EXPECT_EQ(rowCount(), 2);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Another program writing: the register waits once, for the busy timeout, then reports.
TEST_F(Register, ALockedDatabaseIsReportedAfterOneBusyTimeout) {
    constexpr int kBusyTimeoutMs = 200;
    // The fixture's connection is closed so that two connections with a short busy timeout can be
    // opened on the same file.
    fixture.close();
    auto ours = db::Database::open(fixture.databasePath(), {.busyTimeoutMs = kBusyTimeoutMs});
    auto other = db::Database::open(fixture.databasePath(), {.busyTimeoutMs = kBusyTimeoutMs});
    {
        // Records the statements run on ours, so the test can count how many transactions the
        // registration began.
        const testkit::StatementLog log(*ours);
        // The other connection's transaction lasts until the end of this block, so every write by
        // ours meets its lock.
        db::Database::Transaction writing(*other);
        QElapsedTimer timer;
        timer.start();
        try {
            NuevoSpool(*ours,
                       {kCodRepDeclaracion, 6, QStringLiteral("10408725131"), QStringLiteral("DEMO"), kNow},
                       folder, kReport);
            ADD_FAILURE() << "registered under another program's lock";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.number(), db::errc::RecordLocked);
        }
        // Taking at least half the timeout shows the register waited for the lock before it
        // reported.
        EXPECT_GE(timer.elapsed(), kBusyTimeoutMs / 2);
        // Not again and again (as often as twenty times), which would take many timeouts.
        EXPECT_EQ(log.runs(QStringLiteral("BEGIN")), 1);
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(ours->scalar(QStringLiteral("SELECT count(*) FROM SPOOL")).toInt(), 0);
    // Both connections are released before the fixture reopens its own connection to the file.
    other.reset();
    ours.reset();
    fixture.reopen();
}

// A report file that could not be written whole is neither registered nor left behind, and the
// reports already there keep every byte.
TEST_F(Register, AFullDiskLeavesNoRowAndNoFile) {
    // A 128 KiB disk mounted at the report folder; where the platform cannot provide one, the test
    // is skipped with the reason.
    testkit::SmallDisk disk(128 * 1024, folder);
    if (!disk.available())
        GTEST_SKIP() << disk.whyNot().toStdString();
    EXPECT_EQ(registerReport(kCodRepDeclaracion), QStringLiteral("00000001.PRN"));
    const QByteArray large = QByteArray(64 * 1024, 'x');
    // Two fill levels: no space free, and 16 KiB free, which is less than the 64 KiB report, so
    // the write fails partway through.
    for (const qint64 leaveFree : {qint64(0), qint64(16 * 1024)}) {
        disk.fill(leaveFree);
        try {
            NuevoSpool(fixture.database(),
                       {kCodRepDeclaracion, 6, QStringLiteral("10408725131"), QStringLiteral("DEMO"), kNow},
                       folder, large);
            ADD_FAILURE() << "registered a report the disk had no room for";
        } catch (const WriteError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("no queda espacio en el disco")))
                << e.what();
        }
        EXPECT_EQ(rowCount(), 1) << leaveFree;
        // The filler is the disk's own file; the earlier report remains and nothing of the failed
        // one does.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{".filler", "00000001.PRN"}))
            << leaveFree;
        EXPECT_EQ(bytesOf(folder + QStringLiteral("/00000001.PRN")), kReport) << leaveFree;
        disk.unfill();
    }
    // Once the space is back, the next registration takes 2, so the failed attempts left no row
    // behind to claim a number.
    EXPECT_EQ(registerReport(kCodRepDeclaracion), QStringLiteral("00000002.PRN"));
}

// Reports of a program killed at any moment, and what such a program left before: the next
// registration leaves no half-written file, and every numbered file is whole with its row.
// ZEP_CRASH_ROUNDS sets how many moments are tried (5 by default).
TEST_F(Register, AfterAProgramKilledWhileRegisteringTheNextLeavesNothingBehind) {
    constexpr int kBytes = 2 * 1024 * 1024;
    // A half-written hidden file, as a writer killed before its file took its name would leave.
    QFile half(folder + QStringLiteral("/.00000007.PRN.0badf00d.tmp"));
    ASSERT_TRUE(half.open(QIODevice::WriteOnly));
    half.write("pPos|300|350|KAV");
    half.close();
    // The fixture's connection is closed so the child processes open the database on their own.
    fixture.close();
    const int rounds =
        qEnvironmentVariableIsSet("ZEP_CRASH_ROUNDS") ? qEnvironmentVariableIntValue("ZEP_CRASH_ROUNDS") : 5;
    for (int i = 1; i <= rounds; ++i) {
        QProcess registrar;
        // Arguments: the database, the folder, the code, how many reports to register (1000) and
        // the size of each.
        registrar.start(QStringLiteral(SPOOL_REGISTRAR), {fixture.databasePath(), folder, kCodRepDeclaracion,
                                                          QStringLiteral("1000"), QString::number(kBytes)});
        ASSERT_TRUE(registrar.waitForStarted());
        // The kill comes later in each round, from 50 + 250 * 1 / 5 = 100 ms up to 300 ms by
        // default, so the registrar is stopped at different stages.
        QThread::msleep(50 + 250 * i / rounds);
        registrar.kill();
        registrar.waitForFinished();
    }
    fixture.reopen();
    const QString last =
        NuevoSpool(fixture.database(),
                   {kCodRepDeclaracion, 6, QStringLiteral("10408725131"), QStringLiteral("DEMO"), kNow},
                   folder, QByteArray(kBytes, 'x'));

    // System is included so that no kind of leftover entry escapes the checks below.
    const QStringList all = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    EXPECT_EQ(all.filter(QStringLiteral(".tmp")), QStringList());
    // One row for each file remaining shows that no file was left without its row.
    EXPECT_EQ(all.size(), rowCount());
    EXPECT_TRUE(all.contains(last));
    for (const QString& name : all) {
        // Every file is whole at 2 MiB and registered under the code the registrars used.
        EXPECT_EQ(QFileInfo(QDir(folder).filePath(name)).size(), kBytes) << name.toStdString();
        EXPECT_EQ(rowOf(name).section(u' ', 0, 0), kCodRepDeclaracion) << name.toStdString();
    }
}

TEST_F(Register, TwoProgramsRegisteringAtOnceGetTwoFiles) {
    constexpr int kEach = 25;
    fixture.close();
    QProcess first;
    QProcess second;
    for (QProcess* p : {&first, &second}) {
        // The two processes run at the same time, each registering 25 reports under its own code
        // and printing each file name on a line.
        p->start(QStringLiteral(SPOOL_REGISTRAR),
                 {fixture.databasePath(), folder, p == &first ? kCodRepDeclaracion : kCodRepEnvio,
                  QString::number(kEach)});
    }
    QStringList names;
    for (QProcess* p : {&first, &second}) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        names += QString::fromLatin1(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
    fixture.reopen();

    EXPECT_EQ(names.size(), 2 * kEach);
    // Distinct names show that no file name was given out twice.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 2 * kEach);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2 * kEach);
    const db::Recordset perCode = fixture.database().query(QStringLiteral(
        "SELECT CodRep, count(DISTINCT Secuencia), max(Secuencia) FROM SPOOL GROUP BY CodRep ORDER BY "
        "CodRep"));
    ASSERT_EQ(perCode.rowCount(), 2);
    // Each code holds 25 distinct sequences up to 000025, so neither process skipped a number or
    // took one twice.
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(perCode.value(r, 1).toInt(), kEach);
        EXPECT_EQ(perCode.text(r, 2), QStringLiteral("000025"));
    }
    // "RP002" is a prefix of both codes the processes used.
    for (const QString& name : names)
        EXPECT_TRUE(rowOf(name).startsWith(QStringLiteral("RP002"))) << name.toStdString();
}

} // namespace
} // namespace printing
