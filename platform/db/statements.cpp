#include "platform/db/statements.h"

#include "platform/text/ascii_units.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <array>
#include <cstring>
#include <sqlite3.h>

namespace db::detail {

DbError lastError(sqlite3* handle) {
    const QString text = QString::fromUtf8(sqlite3_errmsg(handle));
    const int number = mapSqliteError(sqlite3_extended_errcode(handle), text);
    return DbError(number, systemText(number), text);
}

void StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

StatementPtr prepare(sqlite3* handle, const QString& sql, bool persistent) {
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(handle, text.constData(), static_cast<int>(text.size()) + 1,
                                      persistent ? SQLITE_PREPARE_PERSISTENT : 0, &raw, &tail);
    StatementPtr statement(raw);
    if (rc != SQLITE_OK)
        throw lastError(handle);
    if (!statement)
        throw DbError(errc::SyntaxError, QStringLiteral("La instrucción SQL está vacía."));
    if (tail != nullptr && !QByteArrayView(tail).trimmed().isEmpty())
        throw DbError(errc::CharactersAfterEnd,
                      QStringLiteral("Se encontraron caracteres después del final de la instrucción SQL: %1")
                          .arg(QString::fromUtf8(tail).trimmed()));
    return statement;
}

namespace {

// UTF-8 bytes followed by a NUL. Without a NUL among them the engine is told to find the end
// itself (length -1): it then knows the text ends in a NUL and reads it in place wherever a
// statement needs it as a C string (every length check of a column), instead of copying it there.
struct Utf8 {
    Utf8(const char* text, qsizetype length)
        : bytes(text), size(static_cast<std::size_t>(length)),
          engineLength(std::memchr(text, 0, size) != nullptr ? static_cast<int>(length) : -1) {}
    const char* bytes;
    std::size_t size;
    int engineLength;
};

// Where a value goes: a statement's mark or a function's result. Each call gives the engine's
// result code.
struct BindSink {
    sqlite3_stmt* statement;
    int position;
    BoundTexts* kept;
    int text(const Utf8& utf8) const {
        if (const char* copy = kept ? kept->keep(utf8.bytes, utf8.size) : nullptr)
            return sqlite3_bind_text(statement, position, copy, utf8.engineLength, SQLITE_STATIC);
        return sqlite3_bind_text(statement, position, utf8.bytes, utf8.engineLength, SQLITE_TRANSIENT);
    }
    // Where a text of `size` bytes without a NUL may be written for the engine to read in place.
    char* room(std::size_t size) const { return kept ? kept->room(size) : nullptr; }
    // Keeps the text written at room(size): it holds no NUL, so the engine finds its end itself.
    int roomText(const char* bytes, std::size_t size) const {
        kept->take(size);
        return sqlite3_bind_text(statement, position, bytes, -1, SQLITE_STATIC);
    }
    int null() const { return sqlite3_bind_null(statement, position); }
    int whole(sqlite3_int64 n) const { return sqlite3_bind_int64(statement, position, n); }
    int real(double d) const { return sqlite3_bind_double(statement, position, d); }
    int blob(const QByteArray& bytes) const {
        return sqlite3_bind_blob(statement, position, bytes.constData(), static_cast<int>(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
};

struct ResultSink {
    sqlite3_context* context;
    int text(const Utf8& utf8) const {
        sqlite3_result_text(context, utf8.bytes, utf8.engineLength, SQLITE_TRANSIENT);
        return SQLITE_OK;
    }
    char* room(std::size_t) const { return nullptr; }
    int roomText(const char*, std::size_t) const { return SQLITE_MISUSE; }
    int null() const {
        sqlite3_result_null(context);
        return SQLITE_OK;
    }
    int whole(sqlite3_int64 n) const {
        sqlite3_result_int64(context, n);
        return SQLITE_OK;
    }
    int real(double d) const {
        sqlite3_result_double(context, d);
        return SQLITE_OK;
    }
    int blob(const QByteArray& bytes) const {
        sqlite3_result_blob(context, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        return SQLITE_OK;
    }
};

template <typename Sink> int putUtf8(const Sink& sink, const QByteArray& utf8) {
    // A null pointer would bind Null: the empty text stays a text.
    return sink.text(utf8.isNull() ? Utf8("", 0) : Utf8(utf8.constData(), utf8.size()));
}

// Writes the text at `to` as its bytes and a closing NUL; false, `to` left half written, when a
// character is not ASCII or is a NUL.
bool asciiInto(QStringView text, char* to) {
    const char16_t* from = text.utf16();
    const char16_t* const last = from + text.size();
    vb::ascii::copyPlainFours(from, last, to, [](std::uint64_t units) {
        return vb::ascii::allBelow0x80(units) && vb::ascii::anyUnitIs(units, u'\0') == 0;
    });
    for (; from != last; ++from, ++to) {
        if (*from >= 0x80 || *from == 0)
            return false;
        *to = static_cast<char>(*from);
    }
    *to = '\0';
    return true;
}

// A text of ASCII characters, the usual code, number or amount, is written once, where the engine
// reads it (a statement's kept room) or else from the stack when short; any other through its
// UTF-8 copy.
template <typename Sink> int putText(const Sink& sink, QStringView text) {
    constexpr qsizetype kShort = 64;
    if (!text.isNull()) {
        const auto size = static_cast<std::size_t>(text.size());
        std::array<char, kShort + 1> stack; // NOLINT: written before it is read
        char* to = sink.room(size);
        const bool kept = to != nullptr;
        if (!kept && text.size() <= kShort)
            to = stack.data();
        if (to != nullptr && asciiInto(text, to))
            return kept ? sink.roomText(to, size) : sink.text(Utf8(to, text.size()));
    }
    return putUtf8(sink, text.toUtf8());
}

// "yyyy-mm-dd", as the toolkit writes a date, without its general formatting.
template <typename Sink> int putDate(const Sink& sink, QDate date) {
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return putUtf8(sink, QVariant(date).toString().toUtf8());
    std::array<char, 11> text{}; // ends in a NUL
    const auto digits = [&text](std::size_t at, int number, int count) {
        for (int i = count - 1; i >= 0; --i, number /= 10)
            text[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + number % 10);
    };
    digits(0, date.year(), 4);
    text[4] = '-';
    digits(5, date.month(), 2);
    text[7] = '-';
    digits(8, date.day(), 2);
    return sink.text(Utf8(text.data(), 10));
}

template <typename Sink> int put(const Sink& sink, const QVariant& value) {
    if (value.typeId() == QMetaType::QString)
        return putText(sink, *static_cast<const QString*>(value.constData()));
    if (!value.isValid() || value.isNull())
        return sink.null();
    static constexpr std::array wholeNumbers = {QMetaType::Bool,      QMetaType::Int,   QMetaType::UInt,
                                                QMetaType::Long,      QMetaType::ULong, QMetaType::LongLong,
                                                QMetaType::ULongLong, QMetaType::Short, QMetaType::UShort,
                                                QMetaType::Char,      QMetaType::SChar, QMetaType::UChar};
    // The usual two are read in place: the general conversion costs more than the binding.
    if (value.typeId() == QMetaType::Int)
        return sink.whole(*static_cast<const int*>(value.constData()));
    if (value.typeId() == QMetaType::LongLong)
        return sink.whole(*static_cast<const qlonglong*>(value.constData()));
    if (std::find(wholeNumbers.begin(), wholeNumbers.end(), value.typeId()) != wholeNumbers.end())
        return sink.whole(value.toLongLong());
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return sink.real(value.toDouble());
    case QMetaType::QByteArray:
        return sink.blob(value.toByteArray());
    case QMetaType::QDateTime:
        return putUtf8(sink, value.toDateTime().toString(Qt::ISODateWithMs).toUtf8());
    case QMetaType::QTime:
        return putUtf8(sink, value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")).toUtf8());
    case QMetaType::QDate:
        return putDate(sink, *static_cast<const QDate*>(value.constData()));
    default:
        return putUtf8(sink, value.toString().toUtf8());
    }
}

template <typename Sink> int put(const Sink& sink, const Value& value) {
    struct Visit {
        const Sink& sink;
        int operator()(std::monostate) const { return sink.null(); }
        int operator()(qint64 n) const { return sink.whole(n); }
        int operator()(QDate date) const { return putDate(sink, date); }
        int operator()(QStringView text) const { return putText(sink, text); }
        // A null QString is the empty text here too.
        int operator()(const QString& text) const { return putText(sink, text); }
    };
    return std::visit(Visit{sink}, value);
}

template <typename List> void bindEach(sqlite3_stmt* statement, const List& params, BoundTexts* kept) {
    const int marks = sqlite3_bind_parameter_count(statement);
    const auto given = static_cast<qsizetype>(params.size());
    if (given != marks) {
        throw DbError(
            errc::TooFewParameters,
            QStringLiteral("Pocos parámetros. Se esperaban %1 y se dieron %2.").arg(marks).arg(given));
    }
    for (int i = 0; i < marks; ++i) {
        if (put(BindSink{statement, i + 1, kept}, params[static_cast<std::size_t>(i)]) != SQLITE_OK)
            throw lastError(sqlite3_db_handle(statement));
    }
}

} // namespace

char* BoundTexts::nextRoom(std::size_t size) {
    if (size + 1 > kBlock)
        return nullptr;
    auto& [block, used] = end_;
    if (!blocks_.empty() && used + size + 1 > kBlock) {
        ++block;
        used = 0;
    }
    if (block >= blocks_.size())
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlock));
    return blocks_[block].get() + used;
}

const char* BoundTexts::keep(const char* bytes, std::size_t size) {
    char* copy = room(size);
    if (copy == nullptr)
        return nullptr;
    std::memcpy(copy, bytes, size);
    copy[size] = '\0';
    take(size);
    return copy;
}

void bindAll(sqlite3_stmt* statement, const QVariantList& params, BoundTexts* kept) {
    bindEach(statement, params, kept);
}

void bindAll(sqlite3_stmt* statement, std::span<const Value> params, BoundTexts* kept) {
    bindEach(statement, params, kept);
}

QVariant columnValue(sqlite3_stmt* statement, int column) {
    // The engine's own value of the column: unprotected, which only matters when another
    // thread uses the connection meanwhile, and a connection serves one thread at a time.
    return valueOf(sqlite3_column_value(statement, column));
}

QVariant valueOf(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(value));
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value)));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                          sqlite3_value_bytes(value)));
    }
}

void setResult(sqlite3_context* context, const QVariant& value) {
    put(ResultSink{context}, value);
}

ResetOnExit::~ResetOnExit() {
    // The step's result was taken already; reset repeats it and has nothing to add. The values
    // stay bound: every use binds every mark again, and the engine then reuses their memory.
    sqlite3_reset(statement_);
    if (clearBindings_)
        sqlite3_clear_bindings(statement_);
}

StatementCache::StatementCache(sqlite3* handle, std::size_t capacity, std::size_t readers)
    : handle_(handle), capacity_(capacity), readers_(handle, readers) {}

sqlite3_stmt* StatementCache::find(const QString& key) {
    // A loop passes the same text again, from the same memory: the newest entry's own copy keeps
    // that memory alive and unchanged (or it is a literal's), so the same place and length are the
    // same text, known without hashing or comparing it.
    if (!entries_.empty()) {
        const QString& newest = entries_.front().key;
        if (newest.constData() == key.constData() && newest.size() == key.size() && !key.isEmpty())
            return entries_.front().statement.get();
    }
    const auto it = index_.constFind(key);
    if (it == index_.constEnd())
        return nullptr;
    entries_.splice(entries_.begin(), entries_, it.value());
    return entries_.front().statement.get();
}

sqlite3_stmt* StatementCache::insert(const QString& key, StatementPtr statement) {
    if (entries_.size() >= capacity_ && !entries_.empty()) {
        index_.remove(entries_.back().key);
        entries_.pop_back();
    }
    entries_.push_front({key, std::move(statement)});
    index_.insert(key, entries_.begin());
    return entries_.front().statement.get();
}

StatementPool::Lease::~Lease() {
    if (!statement_)
        return; // moved from
    sqlite3_reset(statement_.get());
    pool_->giveBack(*home_, std::move(statement_));
}

StatementPool::Lease StatementPool::take(const QString& sql) {
    Idle& home = idle_[sql];
    if (home.empty())
        return Lease(*this, home, prepare(handle_, sql, true));
    StatementPtr statement = std::move(home.back());
    home.pop_back();
    --idleCount_;
    return Lease(*this, home, std::move(statement));
}

void StatementPool::giveBack(Idle& home, StatementPtr statement) {
    // Past the capacity the statement is finalized: the texts read most often are back first.
    if (idleCount_ < capacity_) {
        home.push_back(std::move(statement));
        ++idleCount_;
    }
}

} // namespace db::detail
