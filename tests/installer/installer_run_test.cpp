#include "platform/session/database_lock.h"
#include "schema/schema.h"
#include "tests/installer/install_environment.h"
#include "tests/platform/session/other_account.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using installer::Outcome;

const QStringList kRecreated = {"TMP_F7712DIVID", "TMP_F7712FIDEI",  "TMP_F7712EXTRA", "TMP_F7714ITF",
                                "TMP_F7714RET",   "TMP_F7718CORREL", "TMP_F7718DIFCAS"};

QStringList moduleNames() {
    QStringList names;
    for (const schema::Table& t : schema::moduleTables())
        names << t.name;
    return names;
}

// "DROP T", "CREATE T", "KEY T" for every table statement the run made, in order.
QStringList tableStatements(const installer::Installer& installer) {
    static const QRegularExpression form(
        QStringLiteral("^(Drop Table|CREATE TABLE|ALTER TABLE)\\s+\\[([^\\]]+)\\]"));
    QStringList out;
    for (const QString& sql : installer.statements()) {
        const auto m = form.match(sql);
        if (!m.hasMatch())
            continue;
        const QString verb = m.captured(1).startsWith(u"Drop")     ? QStringLiteral("DROP")
                             : m.captured(1).startsWith(u"CREATE") ? QStringLiteral("CREATE")
                                                                   : QStringLiteral("KEY");
        out << verb + QLatin1Char(' ') + m.captured(2);
    }
    return out;
}

QStringList createdAndKeyed(const QStringList& tables) {
    QStringList out;
    for (const QString& t : tables)
        out << QStringLiteral("CREATE ") + t << QStringLiteral("KEY ") + t;
    return out;
}

// What the installer says when a session of the main program has the database at `path` open: the
// words every program that takes the lock says.
ui::Message inSession(const QString& path) {
    return {session::databaseLockProblem(path, session::DatabaseLock::Outcome::HeldByAnother),
            QStringLiteral("Mensaje"), ui::Icon::Critical};
}

int rowCount(db::Database& database, const QString& table) {
    return database.scalar(QStringLiteral("SELECT count(*) FROM [%1]").arg(table)).toInt();
}

TEST(InstallerRun, FirstRunCreatesEveryTableWithItsKeyAndDropsNothing) {
    InstallEnvironment env;
    ASSERT_EQ(env.run(), Outcome::Completed);
    EXPECT_TRUE(env.shell().messages().empty()) << env.messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(tableStatements(env.installer()), createdAndKeyed(moduleNames()));
    EXPECT_FALSE(env.installer().connected());
}

TEST(InstallerRun, SecondRunRecreatesOnlyTheListedWorkingTables) {
    InstallEnvironment env;
    ASSERT_EQ(env.run(), Outcome::Completed);
    for (const QString& table : moduleNames())
        insertRow(env.database(), table);
    const QString param = QStringLiteral("SELECT * FROM PARAM ORDER BY rowid");
    const QString reportes = QStringLiteral("SELECT * FROM reportes ORDER BY rowid");
    const QString envio = QStringLiteral("SELECT * FROM envio_t ORDER BY rowid");
    const QStringList paramBefore = rowsOf(env.database(), param);
    const QStringList reportesBefore = rowsOf(env.database(), reportes);
    const QStringList envioBefore = rowsOf(env.database(), envio);

    ASSERT_EQ(env.run(), Outcome::Completed);
    EXPECT_TRUE(env.shell().messages().empty()) << env.messageTexts().join(u'\n').toStdString();

    QStringList wanted;
    for (const QString& t : kRecreated)
        wanted << QStringLiteral("DROP ") + t;
    QStringList recreatedInCreationOrder;
    for (const QString& t : moduleNames()) {
        if (kRecreated.contains(t))
            recreatedInCreationOrder << t;
    }
    wanted << createdAndKeyed(recreatedInCreationOrder);
    EXPECT_EQ(tableStatements(env.installer()), wanted);

    for (const QString& table : moduleNames())
        EXPECT_EQ(rowCount(env.database(), table), kRecreated.contains(table) ? 0 : 1) << table.toStdString();
    EXPECT_EQ(rowsOf(env.database(), param), paramBefore);
    EXPECT_EQ(rowsOf(env.database(), reportes), reportesBefore);
    EXPECT_EQ(rowsOf(env.database(), envio), envioBefore);
}

TEST(InstallerRun, TablesInAnyLetterCaseOrOlderLayoutAreKeptAsTheyAre) {
    InstallEnvironment env;
    env.database().execute(QStringLiteral("CREATE TABLE f7714itf (num_ruc TEXT)"));
    env.database().execute(QStringLiteral("INSERT INTO f7714itf VALUES ('20100000001')"));
    ASSERT_EQ(env.run(), Outcome::Completed);

    EXPECT_FALSE(tableStatements(env.installer()).contains(QStringLiteral("CREATE F7714ITF")));
    EXPECT_TRUE(env.database().tableNames().contains(QStringLiteral("f7714itf")));
    EXPECT_FALSE(env.database().tableNames().contains(QStringLiteral("F7714ITF")));
    const std::vector<db::ColumnInfo> columns = env.database().columns(QStringLiteral("F7714ITF"));
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(rowCount(env.database(), QStringLiteral("F7714ITF")), 1);
}

// A database of an earlier version: no index of the family's trimmed keys, and keys stored with
// trailing blanks. The run trims them once, keeps a row that cannot take its trimmed key, leaves
// the other forms' rows alone and puts the indexes in place; a later run finds the work done.
TEST(InstallerRun, KeysStoredWithTrailingBlanksAreTrimmedOnceWithTheIndexes) {
    InstallEnvironment env;
    ASSERT_EQ(env.run(), Outcome::Completed);
    db::Database& base = env.database();
    for (const char* index : {"IX_PARAM_Numero_Argumento", "IX_CONT_Doc_id_d"})
        base.execute(QStringLiteral("DROP INDEX [%1]").arg(QLatin1String(index)));
    insertRow(base, QStringLiteral("F7716CONDOMI"), QStringLiteral("doc_id_d"),
              QStringLiteral("10404040401  "));
    insertRow(base, QStringLiteral("F7714ITF"), QStringLiteral("num_RUC"), QStringLiteral("1"));
    insertRow(base, QStringLiteral("F7714ITF"), QStringLiteral("num_RUC"), QStringLiteral("1 "));
    const auto header = [&](const char* form, const char* number) {
        base.execute(QStringLiteral("INSERT INTO CAB (tip_doc_d, DOC_ID_D, PERIODO, FORMULARIO, SEMANA) "
                                    "VALUES (6, ?, '2009', ?, 0)"),
                     {QString::fromLatin1(number), QString::fromLatin1(form)});
    };
    header("7724", "10404040401 ");
    header("0621", "10505050501 ");

    ASSERT_EQ(env.run(), Outcome::Completed);
    EXPECT_EQ(rowsOf(base, QStringLiteral("SELECT doc_id_d FROM F7716CONDOMI")), QStringList{"10404040401"});
    EXPECT_EQ(rowsOf(base, QStringLiteral("SELECT num_RUC FROM F7714ITF ORDER BY rowid")),
              (QStringList{"1", "1 "}));
    EXPECT_EQ(rowsOf(base, QStringLiteral("SELECT DOC_ID_D FROM CAB ORDER BY rowid")),
              (QStringList{"10404040401", "10505050501 "}));
    ASSERT_EQ(env.shell().messages().size(), 1u);
    EXPECT_TRUE(env.shell().messages().front().text.startsWith(QStringLiteral("1 filas de F7714ITF")))
        << env.messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(rowsOf(base, QStringLiteral("SELECT name FROM sqlite_master WHERE name IN "
                                          "('IX_PARAM_Numero_Argumento', 'IX_CONT_Doc_id_d') ORDER BY name")),
              (QStringList{"IX_CONT_Doc_id_d", "IX_PARAM_Numero_Argumento"}));

    insertRow(base, QStringLiteral("F7716CONDOMI"), QStringLiteral("doc_id_d"),
              QStringLiteral("10606060601 "));
    ASSERT_EQ(env.run(), Outcome::Completed);
    EXPECT_TRUE(rowsOf(base, QStringLiteral("SELECT doc_id_d FROM F7716CONDOMI")).contains("10606060601 "));
}

// What a run leaves when it must stop before the database.
struct StopCase {
    const char* label;
    const char* sysPath; // "%1" is the installation folder; nullptr: no INI file at all
    ui::Message message; // "%1" in its text as in sysPath
};

class InstallerStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(InstallerStops, BeforeTouchingAnything) {
    const StopCase& c = GetParam();
    InstallEnvironment env;
    if (c.sysPath == nullptr)
        QFile::remove(env.folder() + QStringLiteral("QZ000.INI"));
    else
        env.setIni(QStringLiteral("SysPath"),
                   QString::fromLatin1(c.sysPath).replace(QStringLiteral("%1"), env.folder().chopped(1)));
    const QStringList before = env.database().tableNames();
    ui::Message wanted = c.message;
    wanted.text.replace(QStringLiteral("%1"), env.folder().chopped(1));

    EXPECT_EQ(env.run(), Outcome::Ended);
    ASSERT_EQ(env.shell().messages().size(), 1u);
    EXPECT_EQ(env.shell().messages().front(), wanted);
    EXPECT_TRUE(env.installer().statements().empty());
    EXPECT_EQ(env.database().tableNames(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstallerStops,
    ::testing::Values(
        StopCase{"NoIniFile",
                 nullptr,
                 {"Debe instalar primero el ZEP ", "Mensaje", ui::Icon::Information, ui::Buttons::Ok, 1}},
        StopCase{"EmptySysPath", "", {"Debe instalar primero el ZEP ", "Mensaje", ui::Icon::Information}},
        StopCase{
            "NoTrailingSeparator",
            "%1",
            {"No se encuentra el archivo '%1family.sqlite'.\n 3024", "Error de Conección", ui::Icon::None}}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

TEST(InstallerRun, TwoTrailingSeparatorsBecomeOne) {
    for (const auto& [written, kept] : {std::pair{"//", "/"}, std::pair{"///", "//"}}) {
        InstallEnvironment env;
        const QString base = env.folder().chopped(1);
        env.setIni(QStringLiteral("SysPath"), base + QString::fromLatin1(written));
        EXPECT_EQ(env.run(), Outcome::Completed);
        EXPECT_EQ(env.installer().installationFolder(), base + QString::fromLatin1(kept));
    }
}

// Whether a session lock is held on the file open at `descriptor`, as the kernel tells it without
// taking it.
bool sessionLockHeld(int descriptor) {
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = session::kSessionLockByte;
    range.l_len = 1;
    return ::fcntl(descriptor, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

// The settings file goes while the run installs (another program replacing it, a read that fails):
// the run opens again the database it opened first, whose lock it holds, and not the folder that a
// missing name would leave.
TEST(InstallerRun, TheSettingsFileGoneMidRunLeavesBothOpeningsOnOneDatabase) {
    InstallEnvironment env;
    env.family().close();
    const QString ini = env.folder() + QStringLiteral("QZ000.INI");
    // Kept open until the run ends: closing a descriptor of the database drops the run's engine locks.
    const int database =
        ::open(QFile::encodeName(env.family().databasePath()).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(database, 0);
    std::atomic<bool> ended = false;
    std::thread remover([&] {
        while (!ended && !sessionLockHeld(database))
            std::this_thread::yield();
        QFile::remove(ini);
    });
    const Outcome outcome = env.run();
    ended = true;
    remover.join();
    ::close(database);
    EXPECT_EQ(outcome, Outcome::Completed) << env.messageTexts().join(u'\n').toStdString();
    EXPECT_TRUE(env.shell().messages().empty()) << env.messageTexts().join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(ini));
}

TEST(InstallerRun, DatabaseHeldByAnotherProgramEndsTheRunUnchanged) {
    InstallEnvironment env;
    const QStringList before = env.database().tableNames();
    env.family().close();
    QProcess holder;
    holder.start(QStringLiteral(HOLD_DATABASE_PATH), {env.folder() + QStringLiteral("family.sqlite")});
    ASSERT_TRUE(holder.waitForReadyRead(10000)) << holder.readAllStandardError().toStdString();
    ASSERT_EQ(holder.readLine().trimmed(), "ready");

    EXPECT_EQ(env.run(), Outcome::Ended);

    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(10000));
    env.family().reopen();
    ASSERT_EQ(env.shell().messages().size(), 1u);
    EXPECT_EQ(env.shell().messages().front(),
              (ui::Message{" 3051- La Base de datos esta bloqueda", "Error de Conección", ui::Icon::None}));
    EXPECT_EQ(env.database().tableNames(), before);
}

// The run drops and makes working tables: while a session of the main program has the database
// open, the installer is told and touches nothing; once the session has ended it runs. The session
// runs with other runtime and temporary folders, as one started from a desktop beside a shell.
TEST(InstallerRun, ASessionOnTheDatabaseKeepsTheRunOutUntilItEnds) {
    InstallEnvironment env;
    const QString path = env.family().databasePath();
    const QStringList before = env.database().tableNames();
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), elsewhere.path());
    environment.insert(QStringLiteral("TMPDIR"), elsewhere.path());
    QProcess session;
    session.setProcessEnvironment(environment);
    session.start(QStringLiteral(LOCK_HOLDER), {QStringLiteral("database"), path});
    ASSERT_TRUE(session.waitForReadyRead(10000)) << session.readAllStandardError().toStdString();
    ASSERT_EQ(session.readLine().trimmed(), "held");

    EXPECT_EQ(env.run(), Outcome::Ended);
    ASSERT_EQ(env.shell().messages().size(), 1u);
    EXPECT_EQ(env.shell().messages().front(), inSession(path));
    EXPECT_EQ(env.database().tableNames(), before);

    session.closeWriteChannel();
    ASSERT_TRUE(session.waitForFinished(10000));
    EXPECT_EQ(env.run(), Outcome::Completed);
}

// Two accounts share the family database in a folder both can write: while a session of one holds
// it, TAB7724 of the other is told and ends, either way round; once it is free, either runs.
TEST(InstallerRun, ASessionOfAnotherAccountKeepsTheRunOutAndEitherAccountRunsOnceItEnds) {
    using session::testing_support::otherAccount;
    InstallEnvironment env;
    const QString path = env.family().databasePath();
    ASSERT_TRUE(session::testing_support::shareWithEveryAccount(env.folder(), path));
    const session::testing_support::OtherAccount account = otherAccount(TAB7724_PATH, path);
    if (!account.whyNot.empty())
        GTEST_SKIP() << account.whyNot;
    // The other account's run makes the engine's own files beside the database.
    env.family().close();
    const auto asOtherAccount = [&](const char* program, const QStringList& arguments) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("WINDIR"), env.folder());
        process->setProcessEnvironment(environment);
        QStringList line;
        for (const std::string& word : account.prefix)
            line << QString::fromStdString(word);
        line << QString::fromLatin1(program) << arguments;
        process->start(line.takeFirst(), line);
        return process;
    };

    auto session = asOtherAccount(LOCK_HOLDER, {QStringLiteral("database"), path});
    ASSERT_TRUE(session->waitForReadyRead(10000)) << session->readAllStandardError().toStdString();
    ASSERT_EQ(session->readLine().trimmed(), "held");
    EXPECT_EQ(env.run(), Outcome::Ended);
    ASSERT_EQ(env.shell().messages().size(), 1u);
    EXPECT_EQ(env.shell().messages().front(), inSession(path));
    session->closeWriteChannel();
    ASSERT_TRUE(session->waitForFinished(10000));

    {
        session::DatabaseLock root;
        ASSERT_EQ(root.acquire(path), session::DatabaseLock::Outcome::Acquired);
        auto refused = asOtherAccount(TAB7724_PATH, {});
        refused->closeWriteChannel();
        ASSERT_TRUE(refused->waitForFinished(20000));
        EXPECT_EQ(refused->exitCode(), static_cast<int>(Outcome::Ended));
        EXPECT_TRUE(refused->readAllStandardError().contains(inSession(path).text.toUtf8()));
    }
    auto admitted = asOtherAccount(TAB7724_PATH, {});
    admitted->closeWriteChannel();
    ASSERT_TRUE(admitted->waitForFinished(20000));
    EXPECT_EQ(admitted->exitCode(), static_cast<int>(Outcome::Completed))
        << admitted->readAllStandardError().toStdString();
    env.family().reopen();
    EXPECT_TRUE(env.database().tableExists(QStringLiteral("F7716RETDET")));
    EXPECT_EQ(env.run(), Outcome::Completed) << env.messageTexts().join(u'\n').toStdString();
}

// The engine's files beside the database, another account's that this one may not read (left by a
// session of it that was killed), keep the engine from opening the database: the run is told it has
// no access to them, by name, as a session is, not that the base is locked.
TEST(InstallerRun, EngineFilesOutOfThisAccountsReachAreToldAsNoAccess) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "the tests do not run as root, so they cannot act as another account";
    InstallEnvironment env;
    const QString path = env.family().databasePath();
    env.family().close();
    ASSERT_EQ(::chmod(QFile::encodeName(env.folder()).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    QStringList engineFiles;
    for (const char* ending : {"-wal", "-shm"}) {
        engineFiles << path + QLatin1String(ending);
        QFile file(engineFiles.back());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    }
    installer::Installer installer{installer::Options{.busyTimeoutMs = 200}};

    // Root's files, as the account nobody sees them.
    ::setfsuid(65534);
    const bool opened = installer.AbreBase(env.folder());
    ::setfsuid(0);

    EXPECT_FALSE(opened);
    ASSERT_EQ(env.shell().messages().size(), 1u) << env.messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(env.shell().messages().front(), (ui::Message{db::noAccessText(path, engineFiles),
                                                           QStringLiteral("Mensaje"), ui::Icon::Critical}));
}

// Another program writing: the database reads, but nothing can be written into it. The run
// stops at its first write with one message and leaves everything as it was.
TEST(InstallerRun, DatabaseLockedForWritingStopsAtTheFirstWriteWithOneMessage) {
    for (const bool installedBefore : {false, true}) {
        InstallEnvironment env;
        if (installedBefore) {
            ASSERT_EQ(env.run(), Outcome::Completed);
        }
        env.database().execute(QStringLiteral("DELETE FROM envio_t WHERE tabla_o = 'DET'"));
        const QStringList before = snapshot(env.database());
        env.family().close();
        QProcess holder;
        holder.start(QStringLiteral(HOLD_DATABASE_PATH),
                     {env.family().databasePath(), QStringLiteral("write")});
        ASSERT_TRUE(holder.waitForReadyRead(10000)) << holder.readAllStandardError().toStdString();
        ASSERT_EQ(holder.readLine().trimmed(), "ready");

        EXPECT_EQ(env.run(), Outcome::Ended);

        holder.closeWriteChannel();
        ASSERT_TRUE(holder.waitForFinished(10000));
        env.family().reopen();
        // At most the one statement that found the lock (none when the transaction's start did).
        EXPECT_LE(env.installer().statements().size(), 1u) << installedBefore;
        ASSERT_EQ(env.shell().messages().size(), 1u) << env.messageTexts().join(u'\n').toStdString();
        const ui::Message& told = env.shell().messages().front();
        EXPECT_EQ(told.title, QStringLiteral("Error al Ejecutar Sentencia SQL"));
        EXPECT_EQ(told.icon, ui::Icon::Critical);
        EXPECT_TRUE(told.text.startsWith(QStringLiteral("Error Número : 3"))) << told.text.toStdString();
        EXPECT_TRUE(told.text.contains(QStringLiteral("quedó como estaba"))) << told.text.toStdString();
        EXPECT_TRUE(told.text.contains(QStringLiteral("cierre los programas"))) << told.text.toStdString();
        EXPECT_FALSE(env.installer().connected());
        EXPECT_EQ(snapshot(env.database()), before);
    }
}

class StatementExecutor : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(installer.AbreBase(env.folder())); }
    InstallEnvironment env;
    installer::Installer installer{installer::Options{.busyTimeoutMs = 200}};
};

TEST_F(StatementExecutor, ExistingTableAsksAndKeepsTheTableWhateverTheAnswer) {
    env.database().execute(QStringLiteral("INSERT INTO CLAVES VALUES ('U', '1', 'Usuario')"));
    env.shell().queueAnswer(ui::Answer::Yes);
    installer.EjecutaSQL(QStringLiteral("CREATE TABLE [CLAVES] ([x] TEXT)"));
    ASSERT_EQ(env.shell().messages().size(), 1u);
    EXPECT_EQ(
        env.shell().messages().front(),
        (ui::Message{"\nSe  detectado que ya existen las tablas del ZEP Dravento Desea Sobreescribirlas?",
                     "Mensaje", ui::Icon::Question, ui::Buttons::YesNo, 2}));
    EXPECT_EQ(rowCount(env.database(), QStringLiteral("CLAVES")), 1);
}

TEST_F(StatementExecutor, KeyStatementIsSilentOnAKeyedTableAndToldOnAMissingOne) {
    installer.EjecutaClave(QStringLiteral("CLAVES"), QStringLiteral("PK_CLAVES"), {QStringLiteral("Usuario")},
                           false);
    EXPECT_TRUE(env.shell().messages().empty());

    // A creation that fails is told, and so is the key statement that follows it.
    installer.EjecutaSQL(QStringLiteral("CREATE TABLE [F7714ITF] ([a] TEXT,)"));
    installer.EjecutaClave(QStringLiteral("F7714ITF"), QStringLiteral("PK_F7714ITF"), {QStringLiteral("a")},
                           false);
    ASSERT_EQ(env.shell().messages().size(), 2u);
    for (const ui::Message& m : env.shell().messages()) {
        EXPECT_EQ(m.title, QStringLiteral("Error al Ejecutar Sentencia SQL"));
        EXPECT_EQ(m.icon, ui::Icon::Critical);
    }
    EXPECT_TRUE(env.shell().messages()[0].text.startsWith(QStringLiteral("Error Número : 3075\n")));
    EXPECT_TRUE(env.shell().messages()[1].text.startsWith(QStringLiteral("Error Número : 3078\n")));
}

} // namespace
