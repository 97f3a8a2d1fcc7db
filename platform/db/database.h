#pragma once

#include "platform/db/collation.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/statement_function.h"
#include "platform/db/value.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <span>

namespace db {

namespace detail {
class StatementCache;
class BoundTexts;
} // namespace detail
class Cursor;

// How a statement treats rows the engine cannot insert or change.
enum class OnRowError {
    PassOver,  // outside a transaction only: the row is skipped, the rest takes effect
    FailWhole, // the statement fails whole and changes nothing
};

// The settings every connection runs with. A bare engine connection measured beside this
// facade runs them too, so that both sync the same way.
inline constexpr std::array<const char*, 2> kConnectionPragmas = {"PRAGMA journal_mode=WAL",
                                                                  "PRAGMA synchronous=NORMAL"};

struct OpenOptions {
    bool create = false; // create the file when missing (the family's set-up only)
    int busyTimeoutMs = 5000;
};

struct ColumnInfo {
    QString name;
    QString declaredType;
    int keyPosition = 0; // 1-based position in the primary key, 0 when not a key column
};

// A table's definition as the catalogue stores it: the statement that creates it.
struct TableDefinition {
    QString name; // as the catalogue holds it
    QString sql;
};

// What the user is told when a file given by name for `use` ("el archivo personalizado") is the open
// database under another name (Database::isOwnFile), with what to do.
QString ownFileRefusal(const QString& path, const QString& use, const QString& whatToDo);

// Whether this account cannot reach the file at `path` for want of permission: a folder on the way it
// may not enter, or the file itself it may not read. Asked of the system, the file never opened, so
// that no lock of the process on it is dropped.
bool outOfReach(const QString& path);

// The endings the engine gives its files beside a database: rollback journal, log, shared-memory index.
inline constexpr std::array<const char*, 3> kEngineEndings = {"-journal", "-wal", "-shm"};

// The engine's files beside the database at `path` that are there and that this account may not both
// read and write (another account's, left by a session that was killed). Asked of the system, as
// outOfReach asks: none of them is opened.
QStringList engineFilesOutOfReach(const QString& path);

// What every program tells the user when the database at `path` is out of this account's reach
// (outOfReach), or the engine's files beside it named in `engineFiles` are, with what to do: the one
// home of these words.
QString noAccessText(const QString& path, const QStringList& engineFiles = {});

// "?, ?, ?": the bound-value marks of a statement with `count` values.
QString placeholders(qsizetype count);

// One open database: one connection to an SQLite file, with the collation older files
// declared registered (see collation.h), WAL journal, a busy timeout, statements
// compiled once and kept, and failures reported with the engine's error numbers.
// Every value is bound.
class Database {
public:
    // Throws DbError: 3024 missing file, 3044 a folder, 3051 held by another program or
    // (NoAccessError) out of this account's reach, 3343 not a database.
    static std::unique_ptr<Database> open(const QString& path, const OpenOptions& options = {});
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return path_; }
    // Whether opening `path`, its links followed as an opening follows them, would open this
    // database's file or one of the engine's files beside it (journal, log, shared-memory index),
    // or make a file the engine would take for one of them: a name that ends as an engine file's
    // and leads, without that ending, to this database. The folder is followed when it is renamed.
    // The engine's locks on a file belong to the process: closing any other descriptor of it drops
    // them, so a file the program is given by name is asked about here before it is opened.
    bool isOwnFile(const QString& path) const;
    // The Qt connection, for models that feed grids.
    QSqlDatabase connection() const;

    // Runs one statement with positional "?" parameters; returns the rows it changed.
    // By default a row the engine refuses fails the whole statement. PassOver skips such
    // rows, but only outside a transaction: inside one the statement fails whole, so that
    // a transaction either writes every row or none.
    int execute(const QString& sql, const QVariantList& params = {},
                OnRowError onRowError = OnRowError::FailWhole);
    // The same, a row the engine refuses failing the whole statement, for a statement run for
    // every line of a large file: the values are bound as they stand, texts lent for the call.
    int executeLent(const QString& sql, std::span<const Value> params);
    Recordset query(const QString& sql, const QVariantList& params = {}) const;
    // Runs a query and hands its rows to `onRow` one at a time, as they are read: no row is kept,
    // so any number of rows is read in the same memory. An exception thrown by `onRow` stops the
    // reading and reaches the caller.
    void forEachRow(const QString& sql, const QVariantList& params,
                    const std::function<void(const QVariantList& row)>& onRow) const;
    // For reads of many rows whose cost must follow the engine's: see Cursor (cursor.h).

    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {}) const;

    // A function that statements of this connection call by name, so that one statement does
    // per row what would otherwise take a statement per row (a copy that computes a value of
    // each row it writes). It receives its arguments typed as forEachRow hands column values,
    // and what it gives back is stored as a bound value is. An exception it throws fails the
    // statement and reaches the statement's caller unchanged. Defining the name again with the
    // same number of arguments replaces the function; compiled statements stay valid.
    using Function = std::function<QVariant(const QVariantList& arguments)>;
    void defineFunction(const QString& name, int argumentCount, Function function);
    // The same for a function run for every row of a large copy: a plain function that reads its
    // arguments in place and is handed `data` at every call. `data` must stay valid while the
    // function can be called: until the name is defined again or the database closes.
    void defineFunction(const QString& name, int argumentCount, NativeFunction function, const void* data);

    // Table names as the catalogue holds them (any letter case).
    QStringList tableNames() const;
    bool tableExists(const QString& name) const;
    std::vector<ColumnInfo> columns(const QString& table) const;
    std::vector<TableDefinition> tableDefinitions() const;
    // Stores these definitions in place of the tables' own, by name, all at once and all or
    // nothing: for a change the engine has no statement for and that leaves every stored row as it
    // is (a check dropped). Each connection reads the schema again before its next statement. A
    // name the catalogue does not hold changes nothing; a definition the engine cannot read throws
    // DbError and changes nothing.
    void rewriteTableDefinitions(const std::vector<TableDefinition>& definitions);

    // Whether a transaction is open on the connection.
    bool inTransaction() const;

    // The row id of the row the connection's last successful insertion wrote.
    qint64 lastInsertedRow() const;

    // All or nothing. The outermost scope begins with BEGIN IMMEDIATE: it takes the write
    // lock at once, waiting out another writer up to the busy timeout, so its reads and
    // writes never meet another program's change halfway. Nested scopes are savepoints.
    // Rolled back unless committed; a commit that fails rolls back and throws.
    class Transaction {
    public:
        explicit Transaction(Database& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit();

    private:
        void rollback() noexcept;

        Database& db_;
        QString name_; // the savepoint's; empty for the outermost scope
        bool done_ = false;
    };

    struct Token; // keeps construction to open()
    Database(const Token&, QString path, QString connectionName);

private:
    friend class Cursor;

    void configure(const OpenOptions& options);
    // Runs a statement of the facade itself, outside the checks of execute().
    void run(const QString& sql);
    template <typename Params>
    int step(const QString& key, const QString& sql, bool passOver, const Params& params);
    // Before a statement runs: a transaction the engine ended by itself is not run past.
    void checkTransaction(const QString& sql) const;
    // The failure of the statement just run: what a function threw, else the engine's error.
    [[noreturn]] void throwFailure() const;

    QString path_;
    QString connectionName_;
    sqlite3* handle_ = nullptr;
    // The file the engine opened, as the system names it (device and number), when known.
    bool identified_ = false;
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
    // The folder the engine opened the file in (a path-only descriptor, -1 when it could not be had):
    // its engine files are there under the file's name with their endings, wherever the folder goes.
    int folder_ = -1;
    QByteArray fileName_;
    std::unique_ptr<detail::StatementCache> statements_;
    std::unique_ptr<detail::BoundTexts> texts_; // of the statement running in step()
    int transactionDepth_ = 0;
    // What a function threw while a statement ran, thrown again when the statement fails.
    mutable std::exception_ptr functionFailure_;
    struct DefinedFunction {
        NativeFunction native;
        const void* data;
        Function function; // of a function defined with QVariants, which `native` calls
        std::exception_ptr* failure;
    };
    // The entry of the name, registered with the engine if new: the caller sets what it calls.
    DefinedFunction& definedFunction(const QString& name, int argumentCount);
    // By lower-case name and number of arguments; each outlives the connection's use of it.
    std::map<std::pair<QString, int>, std::unique_ptr<DefinedFunction>> functions_;
};

} // namespace db
