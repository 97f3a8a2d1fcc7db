#pragma once

#include "platform/db/db_error.h"
#include "platform/db/value.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <list>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_stmt;
struct sqlite3_value;

// Prepared statements of one connection, below the facade.
namespace db::detail {

// The failure the connection reports for its last call.
DbError lastError(sqlite3* handle);

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Compiles one statement; throws DbError, also when the text holds more than one.
StatementPtr prepare(sqlite3* handle, const QString& sql, bool persistent);

// Texts bound to statements that run to their end before the call that binds them returns, kept
// here so that the engine reads them in place instead of copying each. Blocks never move: a run
// begun inside another (a function of a running statement running one of its own) adds its texts
// after the outer run's, which stay where they are until the outer run ends.
class BoundTexts {
public:
    // The room a run takes is given back when it ends.
    class Run {
    public:
        explicit Run(BoundTexts& texts) : texts_(texts), start_(texts.end_) {}
        ~Run() { texts_.end_ = start_; }
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        BoundTexts& texts_;
        const std::pair<std::size_t, std::size_t> start_;
    };

    // A copy of the bytes followed by a NUL, valid until the run that kept it ends; nullptr for
    // bytes longer than a block, which the engine then copies itself.
    const char* keep(const char* bytes, std::size_t size);
    // Room for `size` bytes and a NUL, to be written in place and then kept with take(size), or
    // left as it is; nullptr as for keep().
    char* room(std::size_t size) {
        // The usual case, room left in the block in use, is settled here; the rest out of line.
        if (!blocks_.empty() && end_.second + size + 1 <= kBlock)
            return blocks_[end_.first].get() + end_.second;
        return nextRoom(size);
    }
    void take(std::size_t size) { end_.second += size + 1; }

private:
    char* nextRoom(std::size_t size);

    static constexpr std::size_t kBlock = 16384;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::pair<std::size_t, std::size_t> end_{0, 0}; // block, bytes used in it
};

// Binds the values to the "?" marks in order. A QString is always a text (a null one
// the empty text); only an empty or null QVariant of another kind stands for Null. With `kept`,
// texts are bound from there, and the statement must be run, reset and its bindings cleared
// before the run that kept them ends.
void bindAll(sqlite3_stmt* statement, const QVariantList& params, BoundTexts* kept = nullptr);
void bindAll(sqlite3_stmt* statement, std::span<const Value> params, BoundTexts* kept = nullptr);

// The value of a column of the current row, typed as Qt SQL types it (Null as a null text).
QVariant columnValue(sqlite3_stmt* statement, int column);
// A value the engine hands over (a column, a function's argument), typed the same way.
QVariant valueOf(sqlite3_value* value);

// A function's result, stored as bindAll binds a value.
void setResult(sqlite3_context* context, const QVariant& value);

// Leaves the statement reset, whatever happened while it ran, so that a kept statement holds no
// read snapshot or lock between uses.
class ResetOnExit {
public:
    // `clearBindings` for a statement bound from kept texts, which it must not point to afterwards.
    explicit ResetOnExit(sqlite3_stmt* statement, bool clearBindings = false)
        : statement_(statement), clearBindings_(clearBindings) {}
    ~ResetOnExit();
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement_;
    bool clearBindings_;
};

// Statements that stay open while other statements run (a read that hands its rows out one at a
// time): each is lent whole to one reader and comes back, reset, when that reader is done. A
// reader that opens the same text again while the first is still reading gets one of its own.
class StatementPool {
    using Idle = std::vector<StatementPtr>;

public:
    class Lease {
    public:
        Lease(StatementPool& pool, Idle& home, StatementPtr statement)
            : pool_(&pool), home_(&home), statement_(std::move(statement)) {}
        ~Lease();
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        sqlite3_stmt* get() const { return statement_.get(); }

    private:
        StatementPool* pool_;
        Idle* home_; // the idle statements of the same text
        StatementPtr statement_;
    };

    StatementPool(sqlite3* handle, std::size_t capacity) : handle_(handle), capacity_(capacity) {}
    StatementPool(const StatementPool&) = delete;
    StatementPool& operator=(const StatementPool&) = delete;

    // Throws DbError when the text does not compile.
    Lease take(const QString& sql);

private:
    void giveBack(Idle& home, StatementPtr statement);

    sqlite3* handle_;
    std::size_t capacity_;
    std::size_t idleCount_ = 0;
    // By text; a text's entry stays (its place is where its leases come back to).
    std::unordered_map<QString, Idle> idle_;
};

// The most recently used statements, each compiled once from its text; the least recently
// used is finalized when the cache is full. Beside them, the pool of the reads that hand out
// their rows one at a time.
class StatementCache {
public:
    StatementCache(sqlite3* handle, std::size_t capacity, std::size_t readers);
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The statement kept under `key`; on a miss `text(key)` gives the statement's text,
    // so any rewrite of the text runs once per kept statement.
    template <typename TextOf> sqlite3_stmt* get(const QString& key, TextOf text) {
        if (sqlite3_stmt* found = find(key))
            return found;
        return insert(key, prepare(handle_, text(key), true));
    }
    std::size_t size() const { return entries_.size(); }
    StatementPool& readers() { return readers_; }

private:
    struct Entry {
        QString key;
        StatementPtr statement;
    };
    sqlite3_stmt* find(const QString& key);
    sqlite3_stmt* insert(const QString& key, StatementPtr statement);

    sqlite3* handle_;
    std::size_t capacity_;
    std::list<Entry> entries_; // most recently used first
    QHash<QString, std::list<Entry>::iterator> index_;
    StatementPool readers_;
};

} // namespace db::detail
