#include "platform/db/database.h"

#include "platform/db/collation.h"
#include "platform/db/statements.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>
#include <QtEndian>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace db {
namespace {

QString nextConnectionName() {
    static QAtomicInteger<int> counter;
    return QStringLiteral("db%1").arg(counter.fetchAndAddRelaxed(1));
}

// Below this much free space an opening that fails to read or make the engine's own files (the
// shared-memory index takes 32 KB) failed for want of room.
constexpr quint64 kRoomToOpen = 1024 * 1024;

bool noRoomBeside(const QString& path) {
    struct statvfs disk {};
    if (::statvfs(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &disk) != 0)
        return false;
    return static_cast<quint64>(disk.f_bavail) * disk.f_frsize < kRoomToOpen;
}

// Opening errors read differently from statement errors: a busy file is held by another
// program, not a locked row. The description names the file and says what is wrong with it in
// the system's words; the engine's own text is its detail.
DbError openError(int sqliteCode, const QString& text, const QString& path) {
    int number = 0;
    switch (sqliteCode & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
        // A full disk shows as a failure to make the engine's files beside the database.
        if (noRoomBeside(path)) {
            number = errc::DiskFull;
            break;
        }
        number =
            (sqliteCode & 0xff) == SQLITE_CANTOPEN ? errc::ExclusiveLock : mapSqliteError(sqliteCode, text);
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PERM:
        number = errc::ExclusiveLock;
        break;
    case SQLITE_READONLY:
        number = errc::ReadOnly;
        break;
    case SQLITE_NOTADB:
        number = errc::UnrecognizedFormat;
        break;
    default:
        number = mapSqliteError(sqliteCode, text);
        break;
    }
    return DbError(number, QStringLiteral("'%1': %2").arg(path, systemText(number)), text);
}

// Whether `path` starts as a write-ahead log the engine would read: its magic number, version and
// page size, and the checksum of the first 24 bytes in the byte order the magic number names. The
// engine passes over a log with any other start, and with it over the pages it seems to hold.
bool validLog(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(32);
    if (header.size() < 32)
        return false;
    const auto bigEndian = [&header](int at) {
        quint32 value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | static_cast<quint8>(header[at + i]);
        return value;
    };
    const quint32 magic = bigEndian(0);
    const quint32 pageSize = bigEndian(8);
    if ((magic & 0xfffffffe) != 0x377f0682 || bigEndian(4) != 3007000 || pageSize < 512 || pageSize > 65536 ||
        (pageSize & (pageSize - 1)) != 0)
        return false;
    const bool nativeBigEndian = (magic & 1) != 0;
    const auto word = [&](int at) { return nativeBigEndian ? bigEndian(at) : qbswap(bigEndian(at)); };
    quint32 s0 = 0;
    quint32 s1 = 0;
    for (int at = 0; at < 24; at += 8) {
        s0 += word(at) + s1;
        s1 += word(at + 4) + s0;
    }
    return s0 == bigEndian(24) && s1 == bigEndian(28);
}

// What makes a file that the engine would open unusable as the family's database: empty (the
// engine would silently make it a new, empty database; only the family's set-up, which creates
// the database, may start from one), or shorter than its header says (cut short by a copy or a
// full disk). Checked only while no valid journal holds pages of the file, since those may be all
// its missing part. Nothing when the file looks whole.
std::optional<DbError> damagedFile(const QString& path, bool mayBeEmpty) {
    if (validLog(path + QStringLiteral("-wal")))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt; // the engine tells why when it opens it
    const qint64 size = file.size();
    if (size == 0 && mayBeEmpty)
        return std::nullopt;
    if (size == 0) {
        return DbError(errc::UnrecognizedFormat, QStringLiteral("'%1': %2 El archivo está vacío.")
                                                     .arg(path, standardText(errc::UnrecognizedFormat)));
    }
    // The header: page size at 16 (1 for 65536), page count at 28, valid while the change
    // counter at 24 equals the one at 92.
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return std::nullopt; // not a database: the engine says so
    const auto number = [&header](int at, int bytes) {
        quint64 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | static_cast<quint8>(header[at + i]);
        return value;
    };
    const quint64 pageSize = number(16, 2) == 1 ? 65536 : number(16, 2);
    if (number(24, 4) != number(92, 4))
        return std::nullopt;
    const quint64 expected = pageSize * number(28, 4);
    if (static_cast<quint64>(size) >= expected)
        return std::nullopt;
    return DbError(errc::Damaged, QStringLiteral("'%1': %2 Tiene %3 bytes de los %4 que indica su cabecera.")
                                      .arg(path, standardText(errc::Damaged))
                                      .arg(size)
                                      .arg(expected));
}

// The failure of an opening. When a file of the engine's own beside the database is out of this
// account's reach, the engine says only that it cannot open it, which reads as a locked base: the
// files are named instead, so that no user waits for a session that is not there.
[[noreturn]] void throwOpenError(int sqliteCode, const QString& text, const QString& path) {
    const int primary = sqliteCode & 0xff;
    if (primary == SQLITE_CANTOPEN || primary == SQLITE_PERM) {
        if (const QStringList unreachable = engineFilesOutOfReach(path); !unreachable.isEmpty())
            throw NoAccessError(noAccessText(path, unreachable));
    }
    throw openError(sqliteCode, text, path);
}

[[noreturn]] void throwOpenErrorFrom(const QSqlError& error, const QString& path) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    throwOpenError(ok ? code : 0, error.databaseText().isEmpty() ? error.text() : error.databaseText(), path);
}

// Passing over the rows a statement cannot insert or change, where a caller asks for it:
// SQLite's OR IGNORE.
QString withPassOver(const QString& sql) {
    static const QRegularExpression verb(QStringLiteral("^(\\s*)(insert|update)\\b(?!\\s+or\\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString out = sql;
    return out.replace(verb, QStringLiteral("\\1\\2 OR IGNORE"));
}

// Enough for every statement of a save, a copy or an installer step; the statements of
// a longer run (the installer's table creations) are used once and make room.
constexpr std::size_t kKeptStatements = 128;
// Reads whose rows are handed out one at a time: a save or a report runs a few dozen.
constexpr std::size_t kKeptReaders = 64;

// Steps a bound statement to its end, handing each row to onRow in one list that is filled
// again for the next.
template <typename OnRow, typename OnFailure>
void readRows(sqlite3_stmt* statement, const OnRow& onRow, const OnFailure& onFailure) {
    const int columnCount = sqlite3_column_count(statement);
    QVariantList row(columnCount);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int i = 0; i < columnCount; ++i)
            row[i] = detail::columnValue(statement, i);
        onRow(row);
    }
    if (rc != SQLITE_DONE)
        onFailure();
}

// Whether `path` names the file of `device` and `inode`, its links followed.
bool namesFile(const QByteArray& path, std::uint64_t device, std::uint64_t inode) {
    struct stat named {};
    return ::stat(path.constData(), &named) == 0 && named.st_dev == device && named.st_ino == inode;
}

// The path with its links and the folders' followed; for a name where nothing stands yet, its folder's.
QString resolvedPath(const QString& path, bool exists) {
    const QFileInfo info(path);
    if (exists)
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QString() : folder + u'/' + info.fileName();
}

} // namespace

QString ownFileRefusal(const QString& path, const QString& use, const QString& whatToDo) {
    return QStringLiteral("\"%1\" no se puede usar como %2: es la base de datos con la que trabaja la "
                          "aplicación (o uno de sus archivos) con otro nombre, y abrirlo dejaría sin "
                          "protección los cambios de esta sesión. %3")
        .arg(path, use, whatToDo);
}

bool outOfReach(const QString& path) {
    if (path.isEmpty())
        return false;
    const QByteArray name = QFile::encodeName(path);
    struct stat named {};
    if (::stat(name.constData(), &named) != 0)
        return errno == EACCES;
    // As the file system judges this account (its effective and file-system identity).
    return ::faccessat(AT_FDCWD, name.constData(), R_OK, AT_EACCESS) != 0 && errno == EACCES;
}

QStringList engineFilesOutOfReach(const QString& path) {
    QStringList out;
    for (const char* ending : kEngineEndings) {
        const QString file = path + QLatin1String(ending);
        const QByteArray name = QFile::encodeName(file);
        struct stat there {};
        if (::lstat(name.constData(), &there) == 0 &&
            ::faccessat(AT_FDCWD, name.constData(), R_OK | W_OK, AT_EACCESS) != 0 && errno == EACCES)
            out << file;
    }
    return out;
}

QString noAccessText(const QString& path, const QStringList& engineFiles) {
    QString text =
        QStringLiteral("Esta cuenta no tiene acceso a la base de datos \"%1\" o a la carpeta donde está, y "
                       "la aplicación trabaja escribiendo en ella. Pida a quien administra el equipo permiso "
                       "de lectura y escritura sobre el archivo y su carpeta para esta cuenta, o abra la "
                       "aplicación con una cuenta que lo tenga.")
            .arg(path);
    if (engineFiles.size() == 1) {
        text += QStringLiteral(" Le falta ese permiso sobre el archivo \"%1\", que el motor de base de datos "
                               "guarda junto a ella.")
                    .arg(engineFiles.front());
    } else if (!engineFiles.isEmpty()) {
        text +=
            QStringLiteral(" Le falta ese permiso sobre los archivos \"%1\" y \"%2\", que el motor de base "
                           "de datos guarda junto a ella.")
                .arg(engineFiles.mid(0, engineFiles.size() - 1).join(QStringLiteral("\", \"")),
                     engineFiles.back());
    }
    return text;
}

QString placeholders(qsizetype count) {
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(u", ");
}

struct Database::Token {};

Database::Database(const Token&, QString path, QString connectionName)
    : path_(std::move(path)), connectionName_(std::move(connectionName)) {}

Database::~Database() {
    if (folder_ >= 0)
        ::close(folder_);
    // Kept statements would keep the file open past close().
    statements_.reset();
    {
        QSqlDatabase c = QSqlDatabase::database(connectionName_, false);
        c.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

std::unique_ptr<Database> Database::open(const QString& path, const OpenOptions& options) {
    const QFileInfo info(path);
    if (path.isEmpty() || info.isDir())
        throw DbError(errc::InvalidPath, QStringLiteral("'%1' no es una ruta válida.").arg(path));
    // The engine tells a file it may not read, and one in a folder it may not enter, as a locked
    // one: the user would wait for a session that is not there.
    if (outOfReach(path))
        throw NoAccessError(noAccessText(path));
    struct stat named {};
    const int notFound = ::stat(QFile::encodeName(path).constData(), &named) == 0 ? 0 : errno;
    if (notFound != 0 && !options.create)
        throw DbError(errc::FileNotFound, QStringLiteral("No se encuentra el archivo '%1'.").arg(path));

    if (notFound == 0) {
        if (std::optional<DbError> damaged = damagedFile(info.absoluteFilePath(), options.create))
            throw *damaged;
    }

    auto db = std::make_unique<Database>(Token{}, info.absoluteFilePath(), nextConnectionName());
    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), db->connectionName_);
    QString connectOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(options.busyTimeoutMs);
    if (options.create) {
        c.setDatabaseName(info.absoluteFilePath());
    } else {
        // mode=rw: never create a file the settings name by mistake.
        connectOptions += QStringLiteral(";QSQLITE_OPEN_URI");
        c.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                          QStringLiteral("?mode=rw"));
    }
    c.setConnectOptions(connectOptions);
    if (!c.open())
        throwOpenErrorFrom(c.lastError(), path);
    db->configure(options);
    return db;
}

void Database::configure(const OpenOptions& options) {
    QSqlDatabase c = connection();
    const QVariant handle = c.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(errc::Reserved, QStringLiteral("Controlador de base de datos inesperado."));
    handle_ = *static_cast<sqlite3* const*>(handle.constData());
    if (!registerTextCollation(handle_))
        throw DbError(errc::Reserved, QStringLiteral("No se pudo registrar la comparación de textos."));
    sqlite3_extended_result_codes(handle_, 1);
    // The engine opens a file it may not write read-only, without a word; every program of the
    // family writes, so such a file is refused here, saying so.
    if (sqlite3_db_readonly(handle_, "main") == 1)
        throw DbError(errc::ReadOnly,
                      QStringLiteral("'%1': %2 El archivo o su carpeta no se pueden escribir.")
                          .arg(path_, standardText(errc::ReadOnly)));
    sqlite3_busy_timeout(handle_, options.busyTimeoutMs);
    // Unknown when the name no longer leads to it: only the engine's files beside it are then told.
    struct stat opened {};
    const QFileInfo openedAs(QFile::decodeName(sqlite3_db_filename(handle_, "main")));
    identified_ = ::stat(sqlite3_db_filename(handle_, "main"), &opened) == 0;
    device_ = opened.st_dev;
    inode_ = opened.st_ino;
    // Without it the engine's files are looked for by the folder's name, which a rename loses.
    folder_ =
        ::open(QFile::encodeName(openedAs.absolutePath()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    fileName_ = QFile::encodeName(openedAs.fileName());
    statements_ = std::make_unique<detail::StatementCache>(handle_, kKeptStatements, kKeptReaders);
    texts_ = std::make_unique<detail::BoundTexts>();

    // The first statements touch the file: a file held by another program or not
    // a database shows here.
    std::vector<const char*> first(kConnectionPragmas.begin(), kConnectionPragmas.end());
    first.push_back("SELECT count(*) FROM sqlite_master");
    for (const char* pragma : first) {
        if (sqlite3_exec(handle_, pragma, nullptr, nullptr, nullptr) != SQLITE_OK)
            throwOpenError(sqlite3_extended_errcode(handle_), QString::fromUtf8(sqlite3_errmsg(handle_)),
                           path_);
    }
}

bool Database::isOwnFile(const QString& path) const {
    if (path.isEmpty())
        return false;
    struct stat target {};
    // Nothing there: an opening makes a new file, or fails where this account cannot reach; it is
    // the database's only when the engine would take it for one of its files.
    const bool exists = ::stat(QFile::encodeName(path).constData(), &target) == 0;
    if (exists && identified_ && target.st_dev == device_ && target.st_ino == inode_)
        return true;
    const QByteArray main(sqlite3_db_filename(handle_, "main"));
    for (const char* ending : kEngineEndings) {
        struct stat beside {};
        const bool found = folder_ >= 0
                               ? ::fstatat(folder_, (fileName_ + ending).constData(), &beside, 0) == 0
                               : ::stat((main + ending).constData(), &beside) == 0;
        if (exists && found && beside.st_dev == target.st_dev && beside.st_ino == target.st_ino)
            return true;
    }
    // An engine file is known by what it belongs to: the file its name leads to without the ending.
    const QString resolved = resolvedPath(path, exists);
    for (const char* ending : kEngineEndings) {
        const QLatin1String end(ending);
        if (identified_ && resolved.endsWith(end) &&
            namesFile(QFile::encodeName(resolved.chopped(end.size())), device_, inode_))
            return true;
    }
    return false;
}

QSqlDatabase Database::connection() const {
    return QSqlDatabase::database(connectionName_, false);
}

bool Database::inTransaction() const {
    return sqlite3_get_autocommit(handle_) == 0;
}

qint64 Database::lastInsertedRow() const {
    return sqlite3_last_insert_rowid(handle_);
}

template <typename Params>
int Database::step(const QString& key, const QString& sql, bool passOver, const Params& params) {
    sqlite3_stmt* statement =
        statements_->get(key, [&](const QString&) { return passOver ? withPassOver(sql) : sql; });
    // The statement runs to its end here: its texts are bound from kept room, given back after it
    // is reset and unbound.
    const detail::BoundTexts::Run run(*texts_);
    const detail::ResetOnExit reset(statement, true);
    detail::bindAll(statement, params, texts_.get());
    const sqlite3_int64 before = sqlite3_total_changes64(handle_);
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE)
        throwFailure();
    // A statement that changed nothing (a DDL one too) leaves the previous count in place.
    return sqlite3_total_changes64(handle_) == before ? 0 : static_cast<int>(sqlite3_changes64(handle_));
}

void Database::throwFailure() const {
    if (functionFailure_)
        std::rethrow_exception(std::exchange(functionFailure_, nullptr));
    throw detail::lastError(handle_);
}

void Database::run(const QString& sql) {
    step(sql, sql, false, QVariantList());
}

void Database::checkTransaction(const QString& sql) const {
    // The engine ends a transaction by itself on some failures (a full disk, an I/O error);
    // a statement run after that would take effect on its own, outside the scope that
    // expects all or nothing.
    if (transactionDepth_ > 0 && !inTransaction())
        throw DbError(
            errc::NoTransaction,
            QStringLiteral("La transacción terminó por un error anterior; no se ejecutó: %1").arg(sql));
}

int Database::executeLent(const QString& sql, std::span<const Value> params) {
    checkTransaction(sql);
    return step(sql, sql, false, params);
}

int Database::execute(const QString& sql, const QVariantList& params, OnRowError onRowError) {
    checkTransaction(sql);
    const bool passOver = onRowError == OnRowError::PassOver && !inTransaction();
    // A statement is kept under its own text; one that passes over rows under a key no text
    // begins with, so that the two forms of one text are kept apart.
    if (!passOver)
        return step(sql, sql, false, params);
    return step(QChar(u'\x01') + sql, sql, true, params);
}

Recordset Database::query(const QString& sql, const QVariantList& params) const {
    sqlite3_stmt* statement = statements_->get(sql, [&](const QString&) { return sql; });
    const detail::ResetOnExit reset(statement);
    detail::bindAll(statement, params);
    const int columnCount = sqlite3_column_count(statement);
    QStringList columns;
    for (int i = 0; i < columnCount; ++i)
        columns << QString::fromUtf8(sqlite3_column_name(statement, i));
    std::vector<QVariantList> rows;
    readRows(
        statement, [&rows](const QVariantList& row) { rows.push_back(row); }, [this] { throwFailure(); });
    return Recordset(std::move(columns), std::move(rows));
}

void Database::forEachRow(const QString& sql, const QVariantList& params,
                          const std::function<void(const QVariantList& row)>& onRow) const {
    // Lent whole for the reading: onRow may run other statements meanwhile, this one included.
    const detail::StatementPool::Lease statement = statements_->readers().take(sql);
    detail::bindAll(statement.get(), params);
    readRows(statement.get(), onRow, [this] { throwFailure(); });
}

void Database::defineFunction(const QString& name, int argumentCount, Function function) {
    DefinedFunction& defined = definedFunction(name, argumentCount);
    defined.function = std::move(function);
    defined.data = &defined;
    defined.native = [](const void* data, const FunctionArguments& arguments, FunctionResult& result) {
        const auto* f = static_cast<const DefinedFunction*>(data);
        QVariantList values;
        values.reserve(arguments.size());
        for (int i = 0; i < arguments.size(); ++i)
            values.append(arguments.value(i));
        result.set(f->function(values));
    };
}

void Database::defineFunction(const QString& name, int argumentCount, NativeFunction function,
                              const void* data) {
    DefinedFunction& defined = definedFunction(name, argumentCount);
    defined.native = function;
    defined.data = data;
    defined.function = nullptr;
}

Database::DefinedFunction& Database::definedFunction(const QString& name, int argumentCount) {
    // Defined again, the entry changes in place: registering the name again with the engine
    // would expire every compiled statement.
    auto& defined = functions_[{name.toLower(), argumentCount}];
    if (defined)
        return *defined;
    auto entry = std::make_unique<DefinedFunction>(DefinedFunction{nullptr, nullptr, {}, &functionFailure_});
    const auto call = [](sqlite3_context* context, int count, sqlite3_value** values) {
        auto* f = static_cast<DefinedFunction*>(sqlite3_user_data(context));
        FunctionResult result(context);
        try {
            f->native(f->data, FunctionArguments(values, count), result);
        } catch (...) {
            // The engine takes no exception: the statement fails and its caller gets this one.
            *f->failure = std::current_exception();
            sqlite3_result_error(context, "function failed", -1);
        }
    };
    // Never from a trigger or a view: only this program's own statements call it.
    if (sqlite3_create_function_v2(handle_, name.toUtf8().constData(), argumentCount,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, entry.get(), call,
                                   nullptr, nullptr, nullptr) != SQLITE_OK) {
        functions_.erase({name.toLower(), argumentCount});
        throw detail::lastError(handle_);
    }
    defined = std::move(entry);
    return *defined;
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) const {
    const Recordset rs = query(sql, params);
    return rs.empty() || rs.columnCount() == 0 ? QVariant() : rs.value(0, 0);
}

Database::Transaction::Transaction(Database& db) : db_(db) {
    // A transaction begun by a plain statement counts as the outermost scope too.
    if (db_.inTransaction())
        name_ = QStringLiteral("sp%1").arg(db_.transactionDepth_ + 1);
    db_.run(name_.isEmpty() ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT ") + name_);
    ++db_.transactionDepth_;
}

void Database::Transaction::commit() {
    if (done_)
        throw DbError(errc::NoTransaction, standardText(errc::NoTransaction));
    done_ = true;
    --db_.transactionDepth_;
    try {
        db_.run(name_.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + name_);
    } catch (const DbError&) {
        // A commit the engine refused (a deferred rule, a busy reader in another journal
        // mode) leaves the transaction open: nothing of it may stay.
        rollback();
        throw;
    }
}

Database::Transaction::~Transaction() {
    if (done_)
        return;
    --db_.transactionDepth_;
    rollback();
}

void Database::Transaction::rollback() noexcept {
    // Cannot report from here: a rollback that fails leaves the engine to discard the
    // changes when the connection closes, and the next transaction's BEGIN then fails and
    // is reported.
    try {
        if (!db_.inTransaction())
            return; // the engine ended it already
        if (name_.isEmpty()) {
            db_.run(QStringLiteral("ROLLBACK"));
        } else {
            db_.run(QStringLiteral("ROLLBACK TO ") + name_);
            db_.run(QStringLiteral("RELEASE ") + name_);
        }
    } catch (const DbError&) {
    }
}

} // namespace db
