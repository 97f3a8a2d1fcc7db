#pragma once

#include "platform/db/collation.h"
#include "platform/db/database.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

// The bare side of a benchmark: SQLite's C interface alone, on a connection made as the program
// makes its own (the same pragmas, busy timeout and text collation) and kept open for the whole
// benchmark, as the program keeps its own. A connection opened per run would pay the schema's
// parsing and a cold page cache each time, which the program never pays.
namespace bench {

class BareConnection {
public:
    explicit BareConnection(const QString& path) {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle_, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK) {
            sqlite3_close(handle_);
            throw std::runtime_error("cannot open the database");
        }
        if (!db::registerTextCollation(handle_)) {
            sqlite3_close(handle_);
            throw std::runtime_error("cannot register the text collation");
        }
        sqlite3_busy_timeout(handle_, db::OpenOptions{}.busyTimeoutMs);
        for (const char* pragma : db::kConnectionPragmas)
            exec(pragma);
    }
    ~BareConnection() {
        for (sqlite3_stmt* s : statements_)
            sqlite3_finalize(s);
        sqlite3_close(handle_);
    }
    BareConnection(const BareConnection&) = delete;
    BareConnection& operator=(const BareConnection&) = delete;

    sqlite3* handle() const { return handle_; }

    void exec(const char* sql) {
        if (sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(handle_));
    }

    // Compiled once and kept until the connection closes, as the program keeps its statements.
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(handle_, sql, -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(handle_));
        statements_.push_back(s);
        return s;
    }
    sqlite3_stmt* prepare(const QString& sql) { return prepare(sql.toUtf8().constData()); }

    // Runs a statement to its end and resets it; the rows it gave, each column read as text.
    int run(sqlite3_stmt* s) {
        int rows = 0;
        int rc = 0;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                static_cast<void>(sqlite3_column_text(s, c));
            ++rows;
        }
        sqlite3_reset(s);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(handle_));
        return rows;
    }

    // A text that ends in a NUL, told as such (length -1), as the program binds its texts: the
    // engine then reads it in place where a statement needs a C string. Its bytes are the
    // caller's until the statement runs again.
    static void bindText(sqlite3_stmt* s, int index, const char* text) {
        sqlite3_bind_text(s, index, text, -1, SQLITE_STATIC);
    }
    static void bindText(sqlite3_stmt* s, int index, const std::string& text) {
        bindText(s, index, text.c_str());
    }
    static void bindText(sqlite3_stmt* s, int index, const QByteArray& text) {
        bindText(s, index, text.constData());
    }

private:
    sqlite3* handle_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
};

// A copy of a database for the bare side, made when both sides are ready. Each side then works on
// its own file with its own connection, as the program works alone on its file: on one shared
// file, each side's writing would empty the other's page cache, a cost the program never has.
class TwinDatabase {
public:
    explicit TwinDatabase(db::Database& original) {
        if (!dir_.isValid())
            throw std::runtime_error("no temporary folder");
        // Everything in the main file, so that the copy is whole without the journal.
        original.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        path_ = dir_.filePath(QStringLiteral("twin.sqlite"));
        if (!QFile::copy(original.path(), path_))
            throw std::runtime_error("cannot copy the database");
    }
    const QString& path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
};

} // namespace bench
