// The verifier run as a process on a saved return, as the sending program starts it.
#include "platform/db/database.h"
#include "platform/profile/profile.h"
#include "platform/session/database_lock.h"
#include "platform/session/single_instance.h"
#include "tests/platform/session/not_a_file.h"
#include "tests/support/accounts.h"
#include "tests/support/small_disk.h"
#include "tests/verifier/saved_return.h"
#include "verifier/comparisons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace verifier::testing {
namespace {

// Exit codes the tests expect: 0 when the return passes, 1 when a box disagrees or the check fails
// partway, 2 when the run is refused or cannot do its work.
constexpr int kPassed = 0;
constexpr int kInconsistent = 1;
constexpr int kNotRun = 2;

// The send file's contents before each run; kErrorMark is what replaces them when the return does
// not pass.
const QByteArray kSendData = "datos de la declaración\r\n";
const QByteArray kErrorMark = "7724 ERROR\r\n";

// A failed check's standard error starts with this text, followed by the report's path and a
// newline.
const QString kInconsistentMessage = QStringLiteral(
    "Error en la información a enviar: Existen datos inconsistentes en la información a enviar. "
    "Revisar el archivo ");

// Disagreement lines of the report, as written after the heading.
QByteArray reportLines(const QByteArray& report) {
    // Joining the pieces back with a newline between each, and none after the last, gives exactly
    // the bytes after the fourth newline; a report of four lines or fewer gives an empty result.
    const QList<QByteArray> lines = report.split('\n');
    QByteArray tail;
    for (qsizetype i = 4; i < lines.size(); ++i)
        tail += lines[i] + (i + 1 < lines.size() ? "\n" : "");
    return tail;
}

class VerifierProcess : public ::testing::Test {
protected:
    // Every test starts with a send file in place, so each can check whether the run left it,
    // marked it or removed it.
    void SetUp() override { writeFile(ret.sendPath(), kSendData); }

    SavedReturn ret;
};

TEST_F(VerifierProcess, AllBoxesAgreeDeletesTheReportAndLeavesTheSendFile) {
    ret.writeAgreeingReturn();
    // A report from an earlier run must be removed by a passing one.
    writeFile(ret.reportPath(), "informe de una verificación anterior\r\n");

    const RunResult result = ret.run();

    EXPECT_EQ(result.exitCode, kPassed);
    EXPECT_EQ(result.errorOutput, QString());
    EXPECT_FALSE(QFile::exists(ret.reportPath()));
    EXPECT_EQ(readFile(ret.sendPath()), kSendData);
}

TEST_F(VerifierProcess, OnlyARectificationIndicatorOfZeroOrOneLetsTheBoxesBeCompared) {
    struct Case {
        const char* indicator; // nullptr: no row for box 005
        int exitCode;
    };
    // Box 122 holds 500 with no detail rows, so a case fails only where the boxes get compared:
    // with 005 at 0, at 1 or absent. With 2 or -1 nothing is compared and no report is left.
    const Case cases[] = {{"2", kPassed},
                          {"-1", kPassed},
                          {"0", kInconsistent},
                          {"1", kInconsistent},
                          {nullptr, kInconsistent}};
    for (const Case& c : cases) {
        // A fresh installation for each case, since each writes its own DET rows.
        SavedReturn r;
        if (c.indicator != nullptr)
            r.box(QStringLiteral("005"), QString::fromLatin1(c.indicator));
        r.box(QStringLiteral("122"), QStringLiteral("500"));

        const RunResult result = r.run();

        EXPECT_EQ(result.exitCode, c.exitCode) << (c.indicator ? c.indicator : "no row");
        EXPECT_EQ(QFile::exists(r.reportPath()), c.exitCode == kInconsistent);
    }
}

TEST_F(VerifierProcess, BoxWithoutRowIsNotComparedWhateverItsTableHolds) {
    // Two detail tables hold amounts for boxes 122 and 107, but DET has no row for either box, so
    // the run passes.
    ret.detail(QStringLiteral("F7716FEXT"), QStringLiteral("mto_retenido"), QStringLiteral("122"),
               QStringLiteral("750"));
    ret.detail(QStringLiteral("F7718RETCAB"), QStringLiteral("mto_total"), QStringLiteral("107"),
               QStringLiteral("900"));

    const RunResult result = ret.run();

    EXPECT_EQ(result.exitCode, kPassed);
    EXPECT_FALSE(QFile::exists(ret.reportPath()));
}

TEST_F(VerifierProcess, DetailSumIsRoundedAndStoredValueTakenWithoutSign) {
    struct Case {
        const char* box;
        std::vector<const char*> amounts;
        const char* stored;
        bool agrees;
    };
    // 1000.40 + 234 = 1234.40 rounds to 1234, matching 1234 or -1234; 1234.50 rounds to 1235;
    // -1234.40 rounds to -1234, which misses a stored 1234 whose sign was dropped; for box 107,
    // -500 + 200 = -300 counts as 0, while box 108 keeps -300; 0.30 + 0.20 is exactly 0.5,
    // rounding to 1.
    const Case cases[] = {
        {"108", {"1000.40", "234"}, "1234", true},
        {"108", {"1000.40", "234"}, "-1234", true},
        {"108", {"1000.50", "234"}, "1234", false}, // 1234.50 rounds away from zero
        {"108", {"1000.50", "234"}, "1235", true},
        {"108", {"-1000.40", "-234"}, "1234", false}, // only the stored value loses its sign
        {"107", {"-500", "200"}, "0", true},          // a negative header sum counts as 0
        {"107", {"-500", "200"}, "300", false},
        {"108", {"-500", "200"}, "0", false},
        {"133", {"250", "", "100"}, "350", true}, // a blank amount adds nothing
        {"128", {"0.30", "0.20"}, "1", true},     // exact decimals: 0.5 rounds up
    };
    for (const Case& c : cases) {
        SavedReturn r;
        // The case's box gives the detail table and amount column; every box used in the cases
        // must be one of kComparisons.
        const Comparison* comparison =
            std::find_if(kComparisons.begin(), kComparisons.end(),
                         [&](const Comparison& k) { return qstrcmp(k.box, c.box) == 0; });
        for (const char* amount : c.amounts)
            r.detail(QString::fromLatin1(comparison->table), QString::fromLatin1(comparison->column),
                     QString::fromLatin1(c.box), QString::fromLatin1(amount));
        r.box(QString::fromLatin1(c.box), QString::fromLatin1(c.stored));

        const RunResult result = r.run();

        EXPECT_EQ(result.exitCode, c.agrees ? kPassed : kInconsistent) << c.box << " " << c.stored;
        EXPECT_EQ(QFile::exists(r.reportPath()), !c.agrees) << c.box << " " << c.stored;
    }
}

TEST_F(VerifierProcess, ThreeDisagreementsAreNumberedInTheOrderOfTheComparisons) {
    ret.writeAgreeingReturn();
    // Written out of order: the report follows the comparisons, not the rows.
    ret.detail(QStringLiteral("F7716NORMAS"), QStringLiteral("mto_retenido"), QStringLiteral("540"),
               QStringLiteral("1"));
    ret.detail(QStringLiteral("F7716NORMAS"), QStringLiteral("mto_retenido"), QStringLiteral("539"),
               QStringLiteral("1"));
    ret.detail(QStringLiteral("F7718RETCAB"), QStringLiteral("mto_total"), QStringLiteral("111"),
               QStringLiteral("1"));

    const RunResult result = ret.run();

    EXPECT_EQ(result.exitCode, kInconsistent);
    // The expected report is a fixture file, so heading, numbering and line endings are compared
    // byte for byte.
    EXPECT_EQ(readFile(ret.reportPath()),
              readFile(QStringLiteral(VERIFIER_FIXTURES "/three_disagreements.ERR")));
    EXPECT_EQ(readFile(ret.sendPath()), kErrorMark);
    EXPECT_EQ(result.errorOutput, kInconsistentMessage + ret.reportPath() + QLatin1Char('\n'));
}

TEST_F(VerifierProcess, ErrorMarkIsWrittenWhenThereWasNoSendFile) {
    // No send file exists and box 157 holds 10 with no details: the failing run creates the send
    // file only to hold the mark.
    QFile::remove(ret.sendPath());
    ret.box(QStringLiteral("157"), QStringLiteral("10"));

    EXPECT_EQ(ret.run().exitCode, kInconsistent);
    EXPECT_EQ(readFile(ret.sendPath()), kErrorMark);
}

TEST_F(VerifierProcess, ShortArgumentUsesItsFieldsAsTheyAre) {
    // No week and no NC number: the key is one character shorter, the return is still found.
    const QString argument = kArgument.left(27);
    // The 27 characters keep document type, number, padding, form and period; the key drops the
    // padding, giving 23 characters. The report and mark go to files of that key, and the full
    // key's send file stays as it was.
    const QString key = QStringLiteral("06104087251317724200900");
    writeFile(ret.sendPath(key), kSendData);
    // Box 124 holds 80 with no detail rows, the disagreement several tests use to make a run fail.
    ret.box(QStringLiteral("124"), QStringLiteral("80"));

    const RunResult result = ret.run(argument);

    EXPECT_EQ(result.exitCode, kInconsistent);
    EXPECT_TRUE(
        reportLines(readFile(ret.reportPath(key)))
            .startsWith("001) El valor de la casilla 124 no coincide con el detalle del asistente.\r\n"));
    EXPECT_EQ(readFile(ret.sendPath(key)), kErrorMark);
    EXPECT_EQ(readFile(ret.sendPath()), kSendData);
}

TEST_F(VerifierProcess, UnquotedArgumentStillNamesTheReturn) {
    ret.box(QStringLiteral("124"), QStringLiteral("80"));

    // As a shell passes the argument when it is not quoted: the padding blanks are gone.
    const RunResult result =
        ret.runWithPieces({QStringLiteral("0610408725131"), QStringLiteral("7724200900012345678")});

    EXPECT_EQ(result.exitCode, kInconsistent);
    EXPECT_TRUE(QFile::exists(ret.reportPath()));
    EXPECT_EQ(readFile(ret.sendPath()), kErrorMark);
}

TEST_F(VerifierProcess, ArgumentThatCannotNameAFileInTheWorkFolderIsRefusedWithoutTouchingIt) {
    struct Case {
        const char* name;
        QStringList pieces;
        const char* says;
    };
    // Each case either could name a path outside the work folder or cannot be read field by field:
    // a key with parent steps, a missing, empty or blank argument, one whose first 28 characters
    // are blank, control, line or direction characters anywhere, and three separate pieces. A "%1"
    // in a piece must come back in the message as written.
    const Case cases[] = {
        {"key leaving the folder", {QStringLiteral("06../../../x     7724200900012345678")}, "nombraría"},
        {"missing", {}, "no es válido: está vacío o en blanco."},
        {"empty", {QString()}, "no es válido: está vacío o en blanco."},
        {"all blank", {QString(36, u' ')}, "no es válido: está vacío o en blanco."},
        {"only an NC number", {QString(28, u' ') + QStringLiteral("12345678")}, "sus caracteres 1 a 28"},
        {"DEL", {QStringLiteral("0610408725131    7724200900\u007f12345678")}, "(U+007F)"},
        {"C1 next line", {QStringLiteral("0610408725131    772420\u0085900012345678")}, "(U+0085)"},
        {"line separator", {QStringLiteral("06104087\u2028131    7724200900012345678")}, "(U+2028)"},
        {"right-to-left override", {QStringLiteral("06\u202e10408725131   7724200900012345678")}, "(U+202E)"},
        {"right-to-left override in the NC number",
         {QStringLiteral("0610408725131    77242009000123\u202e5678")},
         "(U+202E)"},
        {"pieces whose positions are lost",
         {QStringLiteral("06"), QStringLiteral("10408725131"), QStringLiteral("7724200900012345678")},
         "partido en 3 partes"},
        {"pieces holding a mark of their own",
         {QStringLiteral("06%1"), QStringLiteral("10408725131"), QStringLiteral("7724200900012345678")},
         "\"06%1 10408725131 7724200900012345678\" no es válido: llegó partido en 3 partes."},
    };
    ret.box(QStringLiteral("124"), QStringLiteral("80"));
    // Both listings are taken once, before every case: each refused run must leave both folders
    // and the send file exactly as they were.
    const QStringList before = folderListing(ret.workFolder());
    const QStringList installationBefore = folderListing(ret.environment().folder);

    for (const Case& c : cases) {
        const RunResult result = ret.runWithPieces(c.pieces);

        EXPECT_EQ(result.exitCode, kNotRun) << c.name;
        EXPECT_TRUE(result.errorOutput.startsWith(QStringLiteral("Presentación Telemática: El argumento ")))
            << result.errorOutput.toStdString();
        EXPECT_TRUE(result.errorOutput.contains(QString::fromUtf8(c.says)))
            << result.errorOutput.toStdString();
        // Only a run without any argument adds how the program is called, under its message.
        EXPECT_EQ(result.errorOutput.contains(QStringLiteral(".\nuso: 7724CNSINF \"ARGUMENTO\"\n")),
                  c.pieces.isEmpty())
            << result.errorOutput.toStdString();
        EXPECT_EQ(folderListing(ret.workFolder()), before) << c.name;
        EXPECT_EQ(folderListing(ret.environment().folder), installationBefore) << c.name;
        EXPECT_EQ(readFile(ret.sendPath()), kSendData) << c.name;
    }
}

TEST_F(VerifierProcess, CheckThatCannotFinishFailsTheReturn) {
    struct Case {
        const char* name;
        std::function<void(SavedReturn&)> spoil;
        QString argument;
        QString key;
        const char* reportSays;
    };
    // Each case breaks the check partway: a dropped detail table, a box value or amount that is
    // not a number, or a document type that is not digits; the report must say where the check
    // stopped.
    const Case cases[] = {
        {"missing detail table",
         [](SavedReturn& r) { r.database().execute(QStringLiteral("DROP TABLE [F7716FEXT]")); }, kArgument,
         kKey, "Error en la validación de las casillas (casilla 122: error 3078"},
        {"box value that is not a number",
         [](SavedReturn& r) {
             r.database().execute(QStringLiteral("UPDATE [DET] SET [I_VALOR] = ? WHERE [Casilla] = ?"),
                                  {QStringLiteral("12A"), QStringLiteral("130")});
         },
         kArgument, kKey,
         "Error en la validación de las casillas (casilla 130: el valor de la casilla 130 \"12A\""},
        {"amount that is not a number",
         [](SavedReturn& r) {
             r.detail(QStringLiteral("F7716PAGOS"), QStringLiteral("mto_trib"), QStringLiteral("133"),
                      QStringLiteral("cien"));
         },
         kArgument, kKey, "Error en la validación de las casillas (casilla 133: el importe"},
        {"document type that is not a number", [](SavedReturn&) {},
         QStringLiteral("XX10408725131    7724200900012345678"),
         QStringLiteral("XX104087251317724200900"
                        "0"),
         "Error en la validación de las casillas (el tipo de documento \"XX\""},
    };
    for (const Case& c : cases) {
        SavedReturn r;
        r.writeAgreeingReturn();
        // A disagreement before the failure stays in the report.
        r.detail(QStringLiteral("F7718RETCAB"), QStringLiteral("mto_total"), QStringLiteral("108"),
                 QStringLiteral("5"));
        // The send file is written under the case's own key, since the document type case names a
        // different file.
        writeFile(r.sendPath(c.key), kSendData);
        c.spoil(r);

        const RunResult result = r.run(c.argument);

        EXPECT_EQ(result.exitCode, kInconsistent) << c.name;
        const QByteArray report = readFile(r.reportPath(c.key));
        // The report is Latin-1, so the expected words are converted before the search.
        EXPECT_TRUE(report.contains(QString::fromUtf8(c.reportSays).toLatin1())) << c.name << "\n"
                                                                                 << report.toStdString();
        EXPECT_EQ(readFile(r.sendPath(c.key)), kErrorMark) << c.name;
        EXPECT_TRUE(result.errorOutput.startsWith(
            QStringLiteral("Validación: Error en la validación de las casillas\n") + kInconsistentMessage))
            << c.name << ": " << result.errorOutput.toStdString();
    }
}

TEST_F(VerifierProcess, DisagreementFoundBeforeAFailureStaysInTheReport) {
    ret.writeAgreeingReturn();
    ret.detail(QStringLiteral("F7718RETCAB"), QStringLiteral("mto_total"), QStringLiteral("108"),
               QStringLiteral("5"));
    // Dropping F7716FEXT makes box 122's comparison fail; the line already written for box 108
    // must stay ahead of that failure.
    ret.database().execute(QStringLiteral("DROP TABLE [F7716FEXT]"));

    EXPECT_EQ(ret.run().exitCode, kInconsistent);
    EXPECT_TRUE(
        reportLines(readFile(ret.reportPath()))
            .startsWith("001) El valor de la casilla 108 no coincide con el detalle del asistente.\r\n"
                        "Error en la validaci\xf3n de las casillas (casilla 122: error 3078"));
}

TEST_F(VerifierProcess, RunThatCannotStartLeavesTheWorkFolderAlone) {
    ret.box(QStringLiteral("124"), QStringLiteral("80"));
    // Three blocks, each stopping the run before it does any work: the single-instance lock held
    // elsewhere, a settings file naming a missing database, no settings file at all. After all
    // three the work folder and send file are unchanged.
    const QStringList before = folderListing(ret.workFolder());

    {
        // Another copy holds the lock for as long as this scope lasts.
        session::SingleInstance other(ret.runtimeFolder());
        ASSERT_EQ(other.acquire(QStringLiteral("7724CNSINF")), session::SingleInstance::Outcome::Acquired);
        const RunResult result = ret.run();
        EXPECT_EQ(result.exitCode, kNotRun);
        EXPECT_EQ(result.errorOutput,
                  QStringLiteral("Presentación Telemática: La aplicación ya se encuentra en Ejecución\n"));
    }
    {
        const QString ini = ret.environment().iniPath;
        // DBName now names a missing file; the message must end with code 3024 and the database's
        // full path under the installation folder.
        ASSERT_TRUE(profile::WritePrivateProfileString(QStringLiteral("Options"), QStringLiteral("DBName"),
                                                       QStringLiteral("no-existe.sqlite"), ini));
        const RunResult result = ret.run();
        EXPECT_EQ(result.exitCode, kNotRun);
        EXPECT_TRUE(result.errorOutput.startsWith(QStringLiteral("Error de Conección: ")))
            << result.errorOutput.toStdString();
        EXPECT_TRUE(result.errorOutput.endsWith(
            QStringLiteral(" 3024\nBase de datos: \"%1no-existe.sqlite\"\n").arg(ret.environment().folder)))
            << result.errorOutput.toStdString();
    }
    {
        // The settings file stays removed for the rest of the test; only the final checks follow.
        ASSERT_TRUE(QFile::remove(ret.environment().iniPath));
        const RunResult result = ret.run();
        EXPECT_EQ(result.exitCode, kNotRun);
        EXPECT_TRUE(result.errorOutput.contains(u"QZ000.INI")) << result.errorOutput.toStdString();
    }
    EXPECT_EQ(folderListing(ret.workFolder()), before);
    EXPECT_EQ(readFile(ret.sendPath()), kSendData);
}

// Runs as another account than root's: the installation, its settings and the runtime folder are
// that account's to reach; each case makes a database it may or may not reach.
class VerifierAsAnotherAccount : public VerifierProcess {
protected:
    void SetUp() override {
        // Tests that switch the running account skip when that cannot be done here.
        if (const QString why = testkit::whyNoAccounts(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        VerifierProcess::SetUp();
        // The folder above the installation is opened to every account so that account A can reach
        // the installation; the runtime folder is handed to account A as its own.
        ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(QDir(folder).absolutePath()).path()).constData(), 0755),
                  0);
        ASSERT_EQ(::chown(QFile::encodeName(ret.runtimeFolder()).constData(), testkit::kAccountA.uid,
                          testkit::kAccountA.group),
                  0);
    }

    // The return's database copied into `databaseFolder` (made here, inside the installation), which
    // the settings then name.
    QString copyDatabaseInto(const QString& databaseFolder) {
        // The copy goes into a new folder inside the installation and DBPath names that folder, so
        // the run opens this copy.
        const QString database = databaseFolder + QStringLiteral("zep.sqlite");
        EXPECT_TRUE(QDir().mkdir(databaseFolder));
        EXPECT_TRUE(QFile::copy(ret.environment().databasePath, database));
        EXPECT_TRUE(profile::WritePrivateProfileString(QStringLiteral("Options"), QStringLiteral("DBPath"),
                                                       databaseFolder, ret.environment().iniPath));
        return database;
    }

    RunResult runAsAccountA() {
        // Runs in the child before the program starts; if the switch to account A fails the child
        // ends with 127, which matches none of the verifier's expected codes.
        return ret.runWithPieces({kArgument}, [] {
            if (!testkit::becomeAccount(testkit::kAccountA))
                ::_exit(127);
        });
    }

    // Told as out of this account's reach, in the words every program uses, never as a base locked by
    // another session that the user would wait out; nothing of the work folder or the send file touched.
    void expectToldAsNoAccess(const RunResult& result, const QString& words, const QStringList& workBefore) {
        EXPECT_EQ(result.exitCode, kNotRun) << result.errorOutput.toStdString();
        EXPECT_TRUE(result.errorOutput.endsWith(QStringLiteral("Error de Conección: %1\n").arg(words)))
            << result.errorOutput.toStdString();
        // The words checked for must not include "bloqueda", per this method's rule against
        // telling it as a lock.
        EXPECT_FALSE(result.errorOutput.contains(QStringLiteral("bloqueda")))
            << result.errorOutput.toStdString();
        EXPECT_EQ(folderListing(ret.workFolder()), workBefore);
        EXPECT_EQ(readFile(ret.sendPath()), kSendData);
    }

    const QString folder = ret.environment().folder;
};

// A database in a folder this account may not enter, or a database file of another account that it may
// not read.
TEST_F(VerifierAsAnotherAccount, ADatabaseOutOfThisAccountsReachIsToldAsNoAccess) {
    struct Case {
        const char* what;
        const char* folder;
        mode_t folderMode;
        mode_t fileMode;
    };
    // First case: the folder is owner-only (0700) while the file is readable (0644); second: the
    // folder is open (0755) while the file is owner-only (0600). Both are the test account's, so
    // account A is kept out either way.
    for (const Case& c : {Case{"a folder it may not enter", "cerrada/", 0700, 0644},
                          Case{"a file it may not read", "abierta/", 0755, 0600}}) {
        SCOPED_TRACE(c.what);
        const QString closed = folder + QString::fromLatin1(c.folder);
        const QString database = copyDatabaseInto(closed);
        ASSERT_EQ(::chmod(QFile::encodeName(database).constData(), c.fileMode), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(closed).constData(), c.folderMode), 0);
        const QStringList before = folderListing(ret.workFolder());

        expectToldAsNoAccess(runAsAccountA(), db::noAccessText(database), before);
    }
}

// The database and its folder are open to every account, but a session of another account that was
// killed left the engine's log and shared index beside it, readable by that account alone: the engine
// cannot open the database, and the words name those files. They are left as they were.
TEST_F(VerifierAsAnotherAccount, EngineFilesOutOfThisAccountsReachAreToldAsNoAccess) {
    const QString open = folder + QStringLiteral("abierta/");
    const QString database = copyDatabaseInto(open);
    // File and folder are open to every account, so only the engine's side files can stand in the
    // way.
    ASSERT_EQ(::chmod(QFile::encodeName(database).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    QStringList engineFiles;
    // Empty -wal and -shm files are made, handed to account B and closed to others with 0600.
    for (const char* ending : {"-wal", "-shm"}) {
        engineFiles << database + QLatin1String(ending);
        QFile file(engineFiles.back());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        const QByteArray name = QFile::encodeName(file.fileName());
        ASSERT_EQ(::chown(name.constData(), testkit::kAccountB.uid, testkit::kAccountB.group), 0);
        ASSERT_EQ(::chmod(name.constData(), 0600), 0);
    }
    const QStringList before = folderListing(ret.workFolder());
    // The database folder's listing shows the run neither removed nor added engine files.
    const QStringList engineBefore = folderListing(open);

    expectToldAsNoAccess(runAsAccountA(), db::noAccessText(database, engineFiles), before);
    EXPECT_EQ(folderListing(open), engineBefore);
    for (const QString& file : engineFiles)
        EXPECT_EQ(testkit::ownershipOf(file).owner, testkit::kAccountB.uid) << file.toStdString();
}

// Started where XDG_RUNTIME_DIR is not set (su, ssh), the verifier keeps its lock in the toolkit's
// own runtime folder and says nothing of it: its standard error holds only what its user reads.
TEST_F(VerifierProcess, WithoutARuntimeFolderInItsEnvironmentItSaysOnlyItsOwnWords) {
    ret.writeAgreeingReturn();
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    // XDG_RUNTIME_DIR is removed and TMPDIR points at a private folder, so the toolkit's fallback
    // runtime folder lands inside the test's own space.
    const RunResult result = ret.runInEnvironment([&temporary](QProcessEnvironment& environment) {
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    });
    EXPECT_EQ(result.exitCode, kPassed) << result.errorOutput.toStdString();
    // An empty standard error shows that no toolkit warning about the missing variable reached the
    // user.
    EXPECT_EQ(result.errorOutput.toStdString(), "");
}

// A FIFO where the lock file belongs gets the refusal a folder or a link there gets, at once, and
// the run touches nothing.
TEST_F(VerifierProcess, ALockPathThatIsNoRegularFileIsRefusedWithItsName) {
    // The lock path comes from SingleInstance itself, so the test follows wherever the program
    // keeps its lock.
    const QString lock =
        session::SingleInstance(ret.runtimeFolder()).lockFilePath(QStringLiteral("7724CNSINF"));
    for (const session::testing_support::NotAFile& c : session::testing_support::kNotRegularFiles) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir().mkpath(ret.runtimeFolder()));
        ASSERT_TRUE(c.make(lock));
        const RunResult result = ret.run();
        EXPECT_EQ(result.exitCode, kNotRun);
        EXPECT_TRUE(result.errorOutput.startsWith(QStringLiteral("Presentación Telemática: ")))
            << result.errorOutput.toStdString();
        EXPECT_TRUE(result.errorOutput.contains(lock)) << result.errorOutput.toStdString();
        EXPECT_EQ(readFile(ret.sendPath()), kSendData);
        // Each case removes its object so the next can be made at the same path.
        session::testing_support::removeNotAFile(lock);
    }
}

// A copy killed at any moment leaves a lock file holding anything, or nothing: the next starts.
TEST_F(VerifierProcess, ALockFileLeftByAKilledCopyDoesNotKeepTheNextOut) {
    ret.writeAgreeingReturn();
    const QString lock =
        session::SingleInstance(ret.runtimeFolder()).lockFilePath(QStringLiteral("7724CNSINF"));
    // Two leftovers: an empty file and a file of three lines; neither may keep the next run out,
    // and the lock file is still there after it.
    for (const QByteArray& left : {QByteArray(), QByteArray("2147483646\n7724CNSINF\nhost\n")}) {
        writeFile(lock, left);
        const RunResult result = ret.run();
        EXPECT_EQ(result.exitCode, kPassed) << result.errorOutput.toStdString();
        EXPECT_TRUE(QFile::exists(lock));
    }
}

// What writers killed halfway left in the work folder goes at the next run; a file of another
// name that only looks alike stays.
TEST_F(VerifierProcess, HalfWrittenFilesOfKilledRunsAreRemovedFromTheWorkFolder) {
    ret.writeAgreeingReturn();
    // The leftover is a dot, the report's file name, another part and ".tmp"; notas.tmp lacks that
    // shape and must stay.
    writeFile(ret.workFolder() + QStringLiteral(".") + kKey + QStringLiteral(".ERR.0badf00d.tmp"),
              "001) El val");
    writeFile(ret.workFolder() + QStringLiteral("notas.tmp"), "del usuario");

    EXPECT_EQ(ret.run().exitCode, kPassed);
    // After a passing run the folder holds only the send file and the user's file: the leftover is
    // gone and no report was written.
    EXPECT_EQ(folderListing(ret.workFolder()),
              (QStringList{kKey + QStringLiteral(".TXT"), QStringLiteral("notas.tmp")}));
}

// The work folder may lead to the database's own folder, where a hidden name of the database looks
// like what a writer of the database's file left: the run neither opens nor removes anything of it.
TEST_F(VerifierProcess, AHiddenNameOfTheDatabaseInTheWorkFolderIsNoLeftover) {
    ret.writeAgreeingReturn();
    const QString database = ret.environment().databasePath;
    const QString hidden = ret.environment().folder + QStringLiteral(".zep.sqlite.0000abcd.tmp");
    // TMP becomes a link to ".", which resolves to the folder holding the link, the installation
    // folder where the database lives.
    ASSERT_TRUE(QDir(ret.workFolder()).removeRecursively());
    ASSERT_EQ(::symlink(".", QFile::encodeName(ret.workFolder().chopped(1)).constData()), 0);
    writeFile(ret.sendPath(), kSendData);
    // A hard link gives the database file a second, hidden name shaped like a half-written file's;
    // the run must leave it, and the database must still pass its integrity check.
    ASSERT_EQ(::link(QFile::encodeName(database).constData(), QFile::encodeName(hidden).constData()), 0);

    EXPECT_EQ(ret.run().exitCode, kPassed);
    EXPECT_TRUE(QFileInfo::exists(database));
    EXPECT_TRUE(QFileInfo::exists(hidden));
    EXPECT_EQ(readFile(ret.sendPath()), kSendData);
    EXPECT_EQ(ret.database().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
}

// A full work folder takes neither the report nor the error mark: the send file must not go out
// as if checked, so it is removed (which needs no room), and the user is told.
TEST_F(VerifierProcess, ASendFileThatCannotTakeTheMarkIsRemovedAndTheUserTold) {
    // A 256 KiB disk backs the work folder where the host allows one; otherwise the test skips.
    testkit::SmallDisk disk(256 * 1024, ret.workFolder());
    if (!disk.available())
        GTEST_SKIP() << disk.whyNot().toStdString();
    writeFile(ret.sendPath(), kSendData);
    ret.box(QStringLiteral("124"), QStringLiteral("80"));
    // The disk is filled only once the send file and the box are in place, and emptied right after
    // the run.
    disk.fill();

    const RunResult result = ret.run();
    disk.unfill();

    EXPECT_EQ(result.exitCode, kNotRun);
    EXPECT_TRUE(result.errorOutput.contains(QStringLiteral("no queda espacio en el disco")))
        << result.errorOutput.toStdString();
    EXPECT_TRUE(result.errorOutput.contains(
        QStringLiteral("No se puede marcar el archivo de envío \"%1\"").arg(ret.sendPath())))
        << result.errorOutput.toStdString();
    EXPECT_TRUE(result.errorOutput.contains(QStringLiteral("Se eliminó el archivo")))
        << result.errorOutput.toStdString();
    EXPECT_FALSE(QFile::exists(ret.sendPath()));
}

TEST_F(VerifierProcess, MissingWorkFolderIsACheckThatDidNotRun) {
    ret.box(QStringLiteral("124"), QStringLiteral("80"));
    // With the work folder gone neither report nor mark can be written, so the run counts as not
    // run and says both.
    QDir(ret.workFolder()).removeRecursively();

    const RunResult result = ret.run();

    EXPECT_EQ(result.exitCode, kNotRun);
    EXPECT_TRUE(
        result.errorOutput.startsWith(QStringLiteral("Error de Ejecución: No se puede escribir el archivo ")))
        << result.errorOutput.toStdString();
    EXPECT_TRUE(result.errorOutput.contains(QStringLiteral("No se puede marcar el archivo de envío")))
        << result.errorOutput.toStdString();
}

TEST_F(VerifierProcess, ReportThatCannotBeCreatedStillMarksTheSendFile) {
    // Without a report, an unmarked send file would pass for a checked one.
    ret.box(QStringLiteral("124"), QStringLiteral("80"));
    // A folder with content sits at the report's path, so no report can be made there, while the
    // send file beside it can still take the mark.
    ASSERT_TRUE(QDir().mkpath(ret.reportPath() + QStringLiteral("/ocupado")));

    const RunResult result = ret.run();

    EXPECT_EQ(result.exitCode, kNotRun);
    EXPECT_TRUE(
        result.errorOutput.startsWith(QStringLiteral("Error de Ejecución: No se puede escribir el archivo ")))
        << result.errorOutput.toStdString();
    EXPECT_EQ(readFile(ret.sendPath()), kErrorMark);
}

TEST_F(VerifierProcess, RelativeInstallationFolderIsTakenFromWhereTheProgramStarts) {
    // The program starts in the parent of the installation folder (see SavedReturn::run).
    const QString installation = QDir(ret.environment().folder).dirName();
    // SysPath becomes the installation's bare folder name with a slash; resolved against the
    // working folder it leads to the same installation.
    ASSERT_TRUE(profile::WritePrivateProfileString(QStringLiteral("Options"), QStringLiteral("SysPath"),
                                                   installation + u'/', ret.environment().iniPath));
    ret.box(QStringLiteral("124"), QStringLiteral("80"));

    const RunResult result = ret.run();

    EXPECT_EQ(result.exitCode, kInconsistent);
    EXPECT_EQ(result.errorOutput, kInconsistentMessage + ret.reportPath() + QLatin1Char('\n'));
    EXPECT_EQ(readFile(ret.sendPath()), kErrorMark);
}

TEST_F(VerifierProcess, InstallationFolderWithoutItsFinalSlashKeepsTheWorkInside) {
    QString installation = ret.environment().folder;
    // Without the final slash, the work folder must still be TMP inside the installation, not a
    // name joined onto the installation's own.
    installation.chop(1);
    ASSERT_TRUE(profile::WritePrivateProfileString(QStringLiteral("Options"), QStringLiteral("SysPath"),
                                                   installation, ret.environment().iniPath));
    ret.box(QStringLiteral("124"), QStringLiteral("80"));
    // The listing of the installation's parent shows nothing was created beside it.
    const QStringList besideBefore = folderListing(installation + QStringLiteral("/.."));

    const RunResult result = ret.run();

    EXPECT_EQ(result.exitCode, kInconsistent);
    EXPECT_EQ(result.errorOutput, kInconsistentMessage + ret.reportPath() + QLatin1Char('\n'));
    EXPECT_TRUE(QFile::exists(ret.reportPath()));
    EXPECT_EQ(readFile(ret.sendPath()), kErrorMark);
    EXPECT_EQ(folderListing(installation + QStringLiteral("/..")), besideBefore);
}

} // namespace
} // namespace verifier::testing
