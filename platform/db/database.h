#pragma once

#include "platform/db/db_error.h"
#include "platform/db/recordset.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

namespace db {

// How a statement treats rows the engine cannot insert or change.
enum class OnRowError {
    PassOver,  // the row is skipped, the rest of the statement takes effect
    FailWhole, // the statement fails whole
};

struct OpenOptions {
    bool create = false; // create the file when missing (the family's set-up only)
    int busyTimeoutMs = 5000;
};

struct ColumnInfo {
    QString name;
    QString declaredType;
    bool notNull = false;
    int keyPosition = 0; // 1-based position in the primary key, 0 when not a key column
};

// "?, ?, ?": the bound-value marks of a statement with `count` values.
QString placeholders(qsizetype count);

// One open database: one connection to an SQLite file, with the text collation
// the lookups rely on (letter case and trailing blanks ignored), WAL journal and
// failures reported with the engine's error numbers. Every value is bound.
class Database {
public:
    // Throws DbError: 3024 missing file, 3044 a folder, 3051 held by another
    // program, 3343 not a database.
    static std::unique_ptr<Database> open(const QString& path, const OpenOptions& options = {});
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return path_; }
    // The Qt connection, for models that feed grids.
    QSqlDatabase connection() const;

    // Runs one statement with positional "?" parameters; returns the rows affected.
    int execute(const QString& sql, const QVariantList& params = {},
                OnRowError onRowError = OnRowError::PassOver);
    Recordset query(const QString& sql, const QVariantList& params = {}) const;
    // Runs a query and hands its rows to `onRow` one at a time, as they are read: no row is kept,
    // so any number of rows is read in the same memory. An exception thrown by `onRow` stops the
    // reading and reaches the caller.
    void forEachRow(const QString& sql, const QVariantList& params,
                    const std::function<void(const QVariantList& row)>& onRow) const;
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {}) const;

    // Table names as the catalogue holds them (any letter case).
    QStringList tableNames() const;
    bool tableExists(const QString& name) const;
    std::vector<ColumnInfo> columns(const QString& table) const;

    // Nested scopes become savepoints; rolled back unless committed.
    class Transaction {
    public:
        explicit Transaction(Database& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit();

    private:
        Database& db_;
        QString name_;
        bool done_ = false;
    };

    struct Token; // keeps construction to open()
    Database(const Token&, QString path, QString connectionName);

private:
    void configure(const OpenOptions& options);

    QString path_;
    QString connectionName_;
    int savepointDepth_ = 0;
};

} // namespace db
