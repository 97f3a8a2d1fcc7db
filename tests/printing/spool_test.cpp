#include "printing/spool.h"
#include "tests/support/testkit.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

namespace printing {
namespace {

const QDateTime kNow(QDate(2010, 2, 1), QTime(9, 8, 7));

class Register : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fixture.folder() + QStringLiteral("RPT");
        ASSERT_TRUE(QDir().mkpath(folder));
    }

    QString registerReport(const QString& code) {
        return NuevoSpool(fixture.database(),
                          {code, 6, QStringLiteral("10408725131"), QStringLiteral("DEMO"), kNow}, folder);
    }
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
        if (rs.rowCount() != 1)
            return QStringLiteral("%1 rows").arg(rs.rowCount());
        QStringList values;
        for (int c = 0; c < rs.columnCount(); ++c)
            values << rs.text(0, c);
        return values.join(u' ');
    }

    testkit::FamilyFixture fixture;
    QString folder;
};

TEST_F(Register, FirstReportOfAnEmptyRegister) {
    EXPECT_EQ(registerReport(kCodRepDeclaracion), QStringLiteral("00000001.PRN"));
    EXPECT_EQ(rowOf(QStringLiteral("00000001.PRN")),
              QStringLiteral("RP0020 000001 2010-02-01 09:08:07 DEMO 6 10408725131"));
    // The file is there, empty, for the caller to write.
    const QFileInfo file(folder + QStringLiteral("/00000001.PRN"));
    EXPECT_TRUE(file.isFile());
    EXPECT_EQ(file.size(), 0);
}

TEST_F(Register, SequenceCountsPerCodeAndFileNumberOverAllCodes) {
    row("RP0020", "000006", "00000008.PRN");
    row("RP0020", "000007", "00000010.PRN");
    row("RP0021", "000003", "00000009.PRN");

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
    QFile stale(folder + QStringLiteral("/00000002.PRN"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("informe de otra base\r\n");
    stale.close();

    EXPECT_EQ(registerReport(kCodRepDeclaracion), QStringLiteral("00000003.PRN"));
    EXPECT_EQ(rowOf(QStringLiteral("00000003.PRN")).section(u' ', 0, 1), QStringLiteral("RP0020 000002"));
    ASSERT_TRUE(stale.open(QIODevice::ReadOnly));
    EXPECT_EQ(stale.readAll(), "informe de otra base\r\n");
}

TEST_F(Register, FailureLeavesNoRowAndNoFile) {
    QDir(folder).removeRecursively();
    EXPECT_THROW(registerReport(kCodRepDeclaracion), std::runtime_error);
    EXPECT_EQ(fixture.database().scalar(QStringLiteral("SELECT count(*) FROM SPOOL")).toInt(), 0);

    ASSERT_TRUE(QDir().mkpath(folder));
    fixture.database().execute(QStringLiteral("DROP TABLE SPOOL"));
    EXPECT_THROW(registerReport(kCodRepDeclaracion), db::DbError);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
}

TEST_F(Register, TwoProgramsRegisteringAtOnceGetTwoFiles) {
    constexpr int kEach = 25;
    fixture.close();
    QProcess first;
    QProcess second;
    for (QProcess* p : {&first, &second}) {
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
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 2 * kEach);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2 * kEach);
    const db::Recordset perCode = fixture.database().query(QStringLiteral(
        "SELECT CodRep, count(DISTINCT Secuencia), max(Secuencia) FROM SPOOL GROUP BY CodRep ORDER BY "
        "CodRep"));
    ASSERT_EQ(perCode.rowCount(), 2);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(perCode.value(r, 1).toInt(), kEach);
        EXPECT_EQ(perCode.text(r, 2), QStringLiteral("000025"));
    }
    for (const QString& name : names)
        EXPECT_TRUE(rowOf(name).startsWith(QStringLiteral("RP002"))) << name.toStdString();
}

} // namespace
} // namespace printing
