#include "platform/db/statements.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <array>
#include <sqlite3.h>

namespace db::detail {

DbError lastError(sqlite3* handle) {
    const QString text = QString::fromUtf8(sqlite3_errmsg(handle));
    return DbError(mapSqliteError(sqlite3_extended_errcode(handle), text), text);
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

int bindText(sqlite3_stmt* statement, int position, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    // A null pointer would bind Null: the empty text stays a text.
    return sqlite3_bind_text(statement, position, utf8.isNull() ? "" : utf8.constData(),
                             static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

int bindOne(sqlite3_stmt* statement, int position, const QVariant& value) {
    if (value.typeId() == QMetaType::QString)
        return bindText(statement, position, value.toString());
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(statement, position);
    static constexpr std::array wholeNumbers = {QMetaType::Bool,      QMetaType::Int,   QMetaType::UInt,
                                                QMetaType::Long,      QMetaType::ULong, QMetaType::LongLong,
                                                QMetaType::ULongLong, QMetaType::Short, QMetaType::UShort,
                                                QMetaType::Char,      QMetaType::SChar, QMetaType::UChar};
    if (std::find(wholeNumbers.begin(), wholeNumbers.end(), value.typeId()) != wholeNumbers.end())
        return sqlite3_bind_int64(statement, position, value.toLongLong());
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, position, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(statement, position, bytes.constData(), static_cast<int>(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime:
        return bindText(statement, position, value.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        return bindText(statement, position, value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
    default: // a date becomes "yyyy-mm-dd"
        return bindText(statement, position, value.toString());
    }
}

} // namespace

void bindAll(sqlite3_stmt* statement, const QVariantList& params) {
    const int marks = sqlite3_bind_parameter_count(statement);
    if (params.size() != marks) {
        throw DbError(errc::TooFewParameters,
                      QStringLiteral("Pocos parámetros. Se esperaban %1 y se dieron %2.")
                          .arg(marks)
                          .arg(params.size()));
    }
    for (int i = 0; i < marks; ++i) {
        if (bindOne(statement, i + 1, params[i]) != SQLITE_OK)
            throw lastError(sqlite3_db_handle(statement));
    }
}

QVariant columnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                                   sqlite3_column_bytes(statement, column)));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                              sqlite3_column_bytes(statement, column)));
    }
}

ResetOnExit::~ResetOnExit() {
    // The step's result was taken already; reset repeats it and has nothing to add.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

StatementCache::StatementCache(sqlite3* handle, std::size_t capacity)
    : handle_(handle), capacity_(capacity) {}

void StatementCache::clear() {
    index_.clear();
    entries_.clear();
}

sqlite3_stmt* StatementCache::find(const QString& key) {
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

} // namespace db::detail
