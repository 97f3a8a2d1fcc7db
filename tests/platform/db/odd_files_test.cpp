// Files that cannot serve as the database, and failures of the engine, told in the system's words.
#include "tests/platform/db/sample_database.h"
#include "tests/support/small_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using db::Database;
using db::DbError;

// The failure of opening the file, or a DbError numbered 0 when it opened.
DbError openingFailure(const QString& path) {
    try {
        Database::open(path, {.busyTimeoutMs = 100});
    } catch (const DbError& e) {
        return e;
    }
    return DbError(0, QString());
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void cutTo(const QString& path, qint64 size) {
    QFile file(path);
    ASSERT_TRUE(file.resize(size));
}

class OddFiles : public SampleDatabase {
protected:
    // The sample database with enough rows to take many pages, closed so that the file holds all.
    void SetUp() override {
        SampleDatabase::SetUp();
        database->execute(QStringLiteral("CREATE TABLE wide (x TEXT)"));
        for (int i = 0; i < 200; ++i)
            database->execute(QStringLiteral("INSERT INTO wide VALUES (?)"),
                              {QString(1000, QChar(u'a' + i % 26))});
        database.reset();
        ASSERT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
        whole = QFileInfo(path).size();
    }
    qint64 whole = 0;
};

TEST_F(OddFiles, AFileThatIsNoWholeDatabaseIsRefusedSayingWhatIsWrong) {
    struct Case {
        const char* label;
        qint64 size;    // the file cut to this size; -1 for junk
        QByteArray wal; // what stands beside it as its journal, none when empty
        int number;
        const char* says;
    };
    // A journal the engine would pass over: one written by something else, one cut inside its
    // header, one whose header's checksum is wrong.
    QByteArray wrongChecksum = QByteArray::fromHex("377f0682002dc6180000100000000000") + QByteArray(16, '\1');
    const Case cases[] = {
        {"empty", 0, {}, db::errc::UnrecognizedFormat, "El archivo está vacío."},
        {"empty beside junk", 0, QByteArray(4096, 'j'), db::errc::UnrecognizedFormat,
         "El archivo está vacío."},
        {"empty beside a cut journal", 0, QByteArray::fromHex("377f0682002dc618"),
         db::errc::UnrecognizedFormat, "El archivo está vacío."},
        {"empty beside a journal of wrong checksum", 0, wrongChecksum, db::errc::UnrecognizedFormat,
         "El archivo está vacío."},
        {"cut in half", -2, {}, db::errc::Damaged, "dañado o incompleto"},
        {"cut in half beside junk", -2, QByteArray(100, 'j'), db::errc::Damaged, "dañado o incompleto"},
        {"cut to its first page", 4096, {}, db::errc::Damaged, "dañado o incompleto"},
        {"junk", -1, {}, db::errc::UnrecognizedFormat, "Formato de base de datos no reconocido."},
    };
    for (const Case& c : cases) {
        const QString file = dir.filePath(QString::fromLatin1(c.label));
        if (c.size == -1) {
            QFile junk(file);
            ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
            junk.write(QByteArray(4096, 'x'));
        } else {
            ASSERT_TRUE(QFile::copy(path, file));
            cutTo(file, c.size == -2 ? whole / 2 : c.size);
        }
        if (!c.wal.isEmpty()) {
            QFile wal(file + QStringLiteral("-wal"));
            ASSERT_TRUE(wal.open(QIODevice::WriteOnly));
            wal.write(c.wal);
        }
        const QByteArray before = bytesOf(file);
        const DbError e = openingFailure(file);
        EXPECT_EQ(e.number(), c.number) << c.label;
        EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.says))) << c.label << ": " << e.what();
        EXPECT_TRUE(e.description().contains(file)) << c.label;
        // Never rewritten into something else, an empty database least of all.
        EXPECT_EQ(bytesOf(file), before) << c.label;
        if (!c.wal.isEmpty()) {
            EXPECT_EQ(bytesOf(file + QStringLiteral("-wal")), c.wal) << c.label;
        }
    }
    EXPECT_EQ(openingFailure(path).number(), 0);
}

TEST_F(OddFiles, AReadOnlyFileIsRefusedAsReadOnly) {
    testkit::SmallDisk disk(4 * 1024 * 1024);
    if (!disk.available())
        GTEST_SKIP() << disk.whyNot().toStdString();
    const QString file = disk.folder() + QStringLiteral("t.sqlite");
    ASSERT_TRUE(QFile::copy(path, file));
    ASSERT_TRUE(disk.setReadOnly(true));
    const DbError e = openingFailure(file);
    EXPECT_EQ(e.number(), db::errc::ReadOnly);
    EXPECT_EQ(db::connectionFailureText(e, QStringLiteral("- Base esta bloqueda")),
              QStringLiteral("No se puede actualizar. Base de datos u objeto de sólo lectura.\n 3027"));
    EXPECT_TRUE(e.description().contains(QStringLiteral("no se pueden escribir"))) << e.what();
    ASSERT_TRUE(disk.setReadOnly(false));
}

// A folder this account may not enter (another account's, mode 0700) hides a file that is there, and a
// file of another account's that it may not read (mode 0600) cannot be opened: the opening says the
// account has no access, never that the file is missing or locked by another session.
TEST_F(OddFiles, AFileOutOfThisAccountsReachIsToldAsNoAccess) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "the tests do not run as root, so they cannot act as another account";
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    struct Case {
        const char* what;
        const char* folder;
        mode_t folderMode;
        mode_t fileMode;
    };
    const Case cases[] = {
        {"a folder it may not enter", "cerrada", 0700, 0644},
        {"a file it may not read", "abierta", 0755, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = dir.filePath(QString::fromLatin1(c.folder));
        ASSERT_TRUE(QDir().mkdir(folder));
        const QString file = folder + QStringLiteral("/t.sqlite");
        ASSERT_TRUE(QFile::copy(path, file));
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.fileMode), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        // The file system's checks as the account nobody: root's own would let it in.
        ::setfsuid(65534);
        const bool outOfReach = db::outOfReach(file);
        const DbError e = openingFailure(file);
        ::setfsuid(0);
        EXPECT_TRUE(outOfReach);
        EXPECT_EQ(e.number(), db::errc::ExclusiveLock);
        EXPECT_EQ(e.description(), db::noAccessText(file));
        EXPECT_FALSE(db::outOfReach(file));
        EXPECT_EQ(openingFailure(file).number(), 0) << "the account that may enter opens it";
    }
}

// The engine's own files beside the database, left by a session of another account that was killed
// (mode 0600), keep the engine from opening it: told as no access, naming those files, never as a base
// locked by another session. A real lock is still told as one.
TEST_F(OddFiles, EngineFilesOutOfThisAccountsReachAreToldAsNoAccessAndALockAsALock) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "the tests do not run as root, so they cannot act as another account";
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    struct Case {
        const char* what;
        std::vector<const char*> endings;
        QByteArray bytes; // what each of them holds
    };
    const Case cases[] = {
        {"the log and the shared index", {"-wal", "-shm"}, {}},
        {"the shared index alone", {"-shm"}, {}},
        {"a rollback journal with pages to put back", {"-journal"}, QByteArray(600, 'j')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList files;
        for (const char* ending : c.endings) {
            files << path + QLatin1String(ending);
            QFile file(files.back());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
            file.close();
            ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        }
        // Root's files, as the account nobody sees them.
        ::setfsuid(65534);
        QString told;
        bool noAccess = false;
        try {
            Database::open(path, {.busyTimeoutMs = 100});
        } catch (const db::NoAccessError& e) {
            noAccess = true;
            told = e.description();
        } catch (const DbError& e) {
            told = QString::fromUtf8(e.what());
        }
        const QStringList unreachable = db::engineFilesOutOfReach(path);
        ::setfsuid(0);
        EXPECT_TRUE(noAccess) << told.toStdString();
        EXPECT_EQ(unreachable, files);
        EXPECT_EQ(told.toStdString(), db::noAccessText(path, files).toStdString());
        for (const QString& file : files)
            EXPECT_TRUE(told.contains(QLatin1Char('"') + file + QLatin1Char('"'))) << file.toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral("bloque")));
        for (const QString& file : files)
            ASSERT_TRUE(QFile::remove(file));
    }

    const auto holder = Database::open(path);
    holder->execute(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    holder->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    bool toldAsNoAccess = false;
    int number = 0;
    try {
        Database::open(path, {.busyTimeoutMs = 100});
    } catch (const db::NoAccessError&) {
        toldAsNoAccess = true;
    } catch (const DbError& e) {
        number = e.number();
    }
    EXPECT_FALSE(toldAsNoAccess);
    EXPECT_EQ(number, db::errc::ExclusiveLock);
}

// The engine's English stays a detail beside the system's own text.
TEST_F(OddFiles, EngineFailuresAreToldInTheSystemsWordsWithTheEnginesAsDetail) {
    database = Database::open(path, {.busyTimeoutMs = 50});
    const auto failureOf = [&](const QString& sql) {
        try {
            database->execute(sql);
        } catch (const DbError& e) {
            return e;
        }
        return DbError(0, QString());
    };

    const DbError missing = failureOf(QStringLiteral("SELECT * FROM NOWHERE"));
    EXPECT_EQ(missing.description(), db::standardText(db::errc::TableNotFound));
    EXPECT_EQ(missing.detail(), QStringLiteral("no such table: NOWHERE"));
    EXPECT_EQ(
        db::statementFailureText(missing),
        QStringLiteral("Error Número : 3078\nEl motor de base de datos no encuentra la tabla o consulta de "
                       "entrada. (no such table: NOWHERE)"));

    auto other = Database::open(path, {.busyTimeoutMs = 50});
    other->execute(QStringLiteral("BEGIN IMMEDIATE"));
    const DbError locked = failureOf(QStringLiteral("INSERT INTO SAMPLE VALUES ('B', 'x', 1)"));
    other->execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(locked.number(), db::errc::RecordLocked);
    EXPECT_EQ(locked.description(), QStringLiteral("Registro bloqueado. Intente luego"));
    EXPECT_EQ(locked.detail(), QStringLiteral("database is locked"));
}

// The engine makes its shared-memory index beside the database at the opening: with no room for it
// the opening fails, and says that the disk is full rather than that it failed.
TEST(FullDiskDatabase, AnOpeningTheDiskHasNoRoomForIsToldAsAFullDisk) {
    testkit::SmallDisk disk(1024 * 1024);
    if (!disk.available())
        GTEST_SKIP() << disk.whyNot().toStdString();
    const QString file = disk.folder() + QStringLiteral("t.sqlite");
    {
        auto database = Database::open(file, {.create = true, .busyTimeoutMs = 50});
        database->execute(QStringLiteral("CREATE TABLE t (x TEXT)"));
        database->execute(QStringLiteral("INSERT INTO t VALUES ('kept')"));
    }
    const QByteArray before = bytesOf(file);
    disk.fill();
    const DbError e = openingFailure(file);
    disk.unfill();
    EXPECT_EQ(e.number(), db::errc::DiskFull) << e.what();
    EXPECT_TRUE(e.description().contains(QStringLiteral("No hay suficiente espacio en el disco.")))
        << e.what();
    EXPECT_TRUE(e.description().contains(file)) << e.what();
    EXPECT_EQ(bytesOf(file), before);
    EXPECT_EQ(Database::open(file)->scalar(QStringLiteral("SELECT x FROM t")).toString(),
              QStringLiteral("kept"));
}

TEST(FullDiskDatabase, AWriteTheDiskHasNoRoomForIsToldAsAFullDisk) {
    testkit::SmallDisk disk(1024 * 1024);
    if (!disk.available())
        GTEST_SKIP() << disk.whyNot().toStdString();
    auto database =
        Database::open(disk.folder() + QStringLiteral("t.sqlite"), {.create = true, .busyTimeoutMs = 50});
    database->execute(QStringLiteral("CREATE TABLE wide (x TEXT)"));
    disk.fill();
    try {
        database->execute(QStringLiteral("INSERT INTO wide VALUES (?)"), {QString(256 * 1024, u'x')});
        ADD_FAILURE() << "a full disk took the row";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), db::errc::DiskFull);
        EXPECT_EQ(e.description(), QStringLiteral("No hay suficiente espacio en el disco."));
        EXPECT_FALSE(e.detail().isEmpty());
    }
    disk.unfill();
    EXPECT_EQ(database->scalar(QStringLiteral("SELECT count(*) FROM wide")).toInt(), 0);
}

} // namespace
