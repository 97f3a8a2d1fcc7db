// TAB7724 as a program: files at its fixed paths that are no files, a disk that fills up,
// and a run killed at any moment.
#include "tests/installer/install_environment.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Bounds each wait on the program, both for a full run and for starting and reaping a killed one.
constexpr int kTimeoutMs = 20000;

struct Finished {
    int exitCode = -1;
    QString errors; // what the program wrote to standard error
};

// The child inherits the test's environment, with WINDIR pointed at the installation folder, which
// also holds QZ000.INI.
QProcessEnvironment environmentFor(const InstallEnvironment& env) {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("WINDIR"), env.folder());
    return e;
}

// Runs the program to its end; a program that hangs is killed and fails the test.
Finished runProgram(const InstallEnvironment& env, const std::function<void()>& inChild = {}) {
    QProcess program;
    program.setProcessEnvironment(environmentFor(env));
    // Standard input reads end-of-file at once, so the program never waits on the test's terminal.
    program.setStandardInputFile(QProcess::nullDevice());
    if (inChild)
        program.setChildProcessModifier(inChild);
    program.start(QStringLiteral(TAB7724_PATH));
    // A hung program is killed and reaped. The default Finished (exit code -1, no error text) then
    // makes the caller's expectations fail as well.
    if (!program.waitForFinished(kTimeoutMs)) {
        program.kill();
        program.waitForFinished();
        ADD_FAILURE() << "TAB7724 did not end within " << kTimeoutMs << " ms";
        return {};
    }
    // A crash or a kill reports -1 instead of whatever exit code QProcess holds.
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(program.readAllStandardError())};
}

// Gives form 7724 a send configuration row with tabla_o 'VIEJA', which later checks look for to
// see whether the old configuration survived.
void seedOldConfiguration(db::Database& database) {
    database.execute(QStringLiteral("INSERT INTO envio_t VALUES "
                                    "('7724', 'VIEJA', 'HVIEJA', 'VIEJA', 1, 0, 1, 2, 4, 3, 0, 0, 0)"));
}

enum class Where { Settings, SendConfiguration };
enum class What { Pipe, EndlessDevice };

struct OddFileCase {
    const char* label;
    Where where;
    What what;
};

class OddFileAtAFixedPath : public ::testing::TestWithParam<OddFileCase> {};

// A pipe would wait for a writer for ever and a device read without end: either is told.
TEST_P(OddFileAtAFixedPath, IsToldInsteadOfHanging) {
    const OddFileCase& c = GetParam();
    InstallEnvironment env;
    seedOldConfiguration(env.database());
    const QString path = env.folder() + (c.where == Where::Settings ? QStringLiteral("QZ000.INI")
                                                                    : QStringLiteral("tmp/env7724.txt"));
    const QString sysPath = env.folder();
    // The file must be removed first, because neither mkfifo nor a symbolic link can be created
    // over an existing path.
    ASSERT_TRUE(QFile::remove(path));
    if (c.what == What::Pipe) {
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        // A link to /dev/zero reads zeros without end.
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
    }
    const QStringList before = snapshot(env.database());
    // The test's own connection is closed while the program runs and reopened only to inspect the
    // result.
    env.family().close();

    const Finished run = runProgram(env);

    env.family().reopen();
    EXPECT_TRUE(run.errors.contains(path)) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("no es un archivo común"))) << run.errors.toStdString();
    // Unreadable settings stop the run with exit code 1 before anything changes. An unreadable
    // send file gives exit code 2 after the rest has been installed.
    if (c.where == Where::Settings) {
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(snapshot(env.database()), before);
    } else {
        // Everything else is installed; the configuration in place stays.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(env.database().tableExists(QStringLiteral("F7716RETDET")));
        EXPECT_EQ(
            rowsOf(env.database(), QStringLiteral("SELECT tabla_o FROM envio_t WHERE formulario = '7724'")),
            QStringList{"VIEJA"});
        EXPECT_TRUE(run.errors.contains(QStringLiteral("queda como estaba"))) << run.errors.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OddFileAtAFixedPath,
    ::testing::Values(OddFileCase{"PipeAsSettings", Where::Settings, What::Pipe},
                      OddFileCase{"DeviceAsSettings", Where::Settings, What::EndlessDevice},
                      OddFileCase{"PipeAsSendConfiguration", Where::SendConfiguration, What::Pipe},
                      OddFileCase{"DeviceAsSendConfiguration", Where::SendConfiguration,
                                  What::EndlessDevice}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// The disk fills up during the run (the program may not make a file larger than 64 KiB).
TEST(InstallerProgram, AFullDiskStopsTheRunWithOneMessageAndNothingWritten) {
    // Runs once on a fresh database and once on an already installed one, so both paths meet the
    // full disk.
    for (const bool installedBefore : {false, true}) {
        InstallEnvironment env;
        if (installedBefore) {
            ASSERT_EQ(env.run(), installer::Outcome::Completed);
        }
        seedOldConfiguration(env.database());
        const QStringList before = snapshot(env.database());
        env.family().close();

        const Finished run = runProgram(env, [] {
            // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending
            // the process. The soft and hard limits are both 64 KiB.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{64 * 1024, 64 * 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
        });

        env.family().reopen();
        EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
        // Exactly one SQL error text is expected, and neither the generic message nor the
        // connection error.
        EXPECT_EQ(run.errors.count(QStringLiteral("Error al Ejecutar Sentencia SQL: ")), 1)
            << run.errors.toStdString();
        EXPECT_FALSE(run.errors.contains(QStringLiteral("Mensaje: "))) << run.errors.toStdString();
        EXPECT_FALSE(run.errors.contains(QStringLiteral("Error de Conección: "))) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("quedó como estaba"))) << run.errors.toStdString();
        // Equality with the earlier snapshot, seeded row included, shows the failed run wrote
        // nothing.
        EXPECT_EQ(snapshot(env.database()), before);
    }
}

// An earlier installation that the run changes everywhere: a missing module table, a working
// table with a row, other report codes, send configuration and parameter rows.
void olderInstallation(InstallEnvironment& env) {
    ASSERT_EQ(env.run(), installer::Outcome::Completed);
    db::Database& d = env.database();
    for (const char* sql : {"DROP TABLE F7718DIFCAS", "DELETE FROM reportes WHERE codrep = 'RP0020'",
                            "UPDATE reportes SET titulo = 'Antiguo' WHERE codrep = 'RP0021'",
                            "DELETE FROM envio_t WHERE tabla_o IN ('DET', 'F7714ITF')",
                            "UPDATE envio_t SET tabla_d = 'ANTIGUA' WHERE formulario = '7724'",
                            "UPDATE PARAM SET Funcion = 'antigua' WHERE Numero IN ('044', '856')",
                            "DELETE FROM PARAM WHERE Numero = '996'"})
        d.execute(QString::fromLatin1(sql), {}, db::OnRowError::FailWhole);
    // Without a column name, insertRow fills every column with fillers, leaving one row in the
    // working table.
    insertRow(d, QStringLiteral("TMP_F7714ITF"));
    seedOldConfiguration(d);
}

// Killed at any moment, the program leaves the earlier installation or the new one, whole.
// INSTALLER_CRASH_RUNS sets how many runs are killed (a few, at fixed moments, by default;
// with the variable, at random moments).
TEST(InstallerProgram, KilledAtAnyMomentLeavesTheOldOrTheNewInstallation) {
    InstallEnvironment env;
    olderInstallation(env);
    const QStringList older = snapshot(env.database());
    env.family().close();
    const QString path = env.family().databasePath();
    // A copy of the earlier database file is kept beside it, so each killed run starts from the
    // same state.
    const QString saved = env.folder() + QStringLiteral("older.sqlite");
    ASSERT_TRUE(QFile::copy(path, saved));
    const auto restore = [&] {
        // The write-ahead log and shared-memory files are removed too, so a killed run's leftovers
        // are not applied to the restored copy. The empty suffix removes the database itself,
        // which QFile::copy will not overwrite.
        for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm"), QString()})
            QFile::remove(path + suffix);
        ASSERT_TRUE(QFile::copy(saved, path));
    };

    QElapsedTimer clock;
    clock.start();
    // One uninterrupted, timed run gives both the new state and the span over which kill moments
    // are spread.
    ASSERT_EQ(runProgram(env).exitCode, 0);
    const qint64 whole = clock.elapsed();
    env.family().reopen();
    const QStringList newer = snapshot(env.database());
    // If the run changed nothing, the two outcomes could not be told apart.
    ASSERT_NE(newer, older);
    env.family().close();

    const bool random = qEnvironmentVariableIsSet("INSTALLER_CRASH_RUNS");
    // An unset variable gives 7 runs at fixed moments, and a value that is set but not numeric
    // gives 0 runs.
    const int runs = random ? qEnvironmentVariableIntValue("INSTALLER_CRASH_RUNS") : 7;
    int olderLeft = 0;
    for (int run = 0; run < runs; ++run) {
        restore();
        // Fixed moments run evenly from 0 to the full time: with whole at 600 ms and 7 runs, kills
        // fall at 0, 100, and so on up to 600 ms. Random moments fall in [0, 1.2 × whole), so some
        // kills come after the program would have ended.
        const qint64 moment =
            random ? QRandomGenerator::global()->bounded(whole + whole / 5) : whole * run / (runs - 1);
        QProcess program;
        program.setProcessEnvironment(environmentFor(env));
        program.setStandardInputFile(QProcess::nullDevice());
        program.start(QStringLiteral(TAB7724_PATH));
        ASSERT_TRUE(program.waitForStarted(kTimeoutMs));
        // The delay is counted from a confirmed start, so a moment of 0 kills the program almost
        // at once.
        QThread::msleep(static_cast<unsigned long>(moment));
        program.kill();
        ASSERT_TRUE(program.waitForFinished(kTimeoutMs));

        env.family().reopen();
        // The engine's own integrity check must report "ok" before the contents are compared.
        EXPECT_EQ(env.database().scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                  QStringLiteral("ok"));
        const QStringList left = snapshot(env.database());
        EXPECT_TRUE(left == older || left == newer) << "killed after " << moment << " of " << whole << " ms";
        // Counts only the runs that left the earlier state; the rest matched the new state or
        // already failed the expectation above.
        olderLeft += left == older ? 1 : 0;
        env.family().close();
    }
    // The split is printed, not asserted, so any mix of the two states passes.
    std::printf("%d of %d killed runs left the earlier installation, the others the new one\n", olderLeft,
                runs);
}

} // namespace
