#include "platform/db/cursor.h"

#include "platform/db/database.h"

#include <algorithm>
#include <sqlite3.h>

namespace db {
namespace {

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether the engine's name of a column is `name` without letter case. Names are ASCII nearly
// always and are compared as they stand, without a text made of each; any other goes through the
// toolkit's comparison.
bool sameName(const char* column, QStringView name) {
    const char* c = column != nullptr ? column : "";
    for (const QChar q : name) {
        const char16_t u = q.unicode();
        if (u >= 0x80 || static_cast<unsigned char>(*c) >= 0x80)
            return QString::fromUtf8(column).compare(name, Qt::CaseInsensitive) == 0;
        if (*c == '\0' || lowerAscii(*c) != lowerAscii(static_cast<char>(u)))
            return false;
        ++c;
    }
    return *c == '\0';
}

// The column's UTF-8 text, "" for Null; valid until the next step.
std::string_view utf8(sqlite3_value* value) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    if (bytes == nullptr)
        return {};
    return {bytes, static_cast<std::size_t>(sqlite3_value_bytes(value))};
}

} // namespace

Cursor::Cursor(const Database& database, const QString& sql, const QVariantList& params)
    : database_(database), statement_(database.statements_->readers().take(sql)) {
    detail::bindAll(statement_.get(), params);
}

Cursor::Cursor(const Database& database, const QString& sql, std::span<const Value> params)
    : database_(database), statement_(database.statements_->readers().take(sql)) {
    detail::bindAll(statement_.get(), params);
}

bool Cursor::next() {
    const int rc = sqlite3_step(statement_.get());
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        database_.throwFailure();
    return false;
}

// The engine's own value of the column, read without a call to the engine per detail: its type,
// its text and its length each cost a lock of the connection otherwise. Unprotected, which only
// matters when another thread uses the connection meanwhile, and a connection serves one thread at
// a time.
sqlite3_value* Cursor::value(int column) const {
    return sqlite3_column_value(statement_.get(), column);
}

bool Cursor::isNull(int column) const {
    return sqlite3_value_type(value(column)) == SQLITE_NULL;
}

bool Cursor::isReal(int column) const {
    return sqlite3_value_type(value(column)) == SQLITE_FLOAT;
}

qint64 Cursor::whole(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

std::string_view Cursor::text(int column) const {
    return utf8(value(column));
}

QString Cursor::textOf(int column) const {
    sqlite3_value* const v = value(column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_FLOAT:
        return detail::valueOf(v).toString();
    default: {
        const std::string_view bytes = utf8(v);
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    }
}

void Cursor::textInto(int column, QString& out) const {
    sqlite3_value* const v = value(column);
    if (sqlite3_value_type(v) == SQLITE_FLOAT) {
        out = detail::valueOf(v).toString();
        return;
    }
    const std::string_view bytes = utf8(v);
    if (!std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        out = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
        return;
    }
    out.resize(static_cast<qsizetype>(bytes.size()));
    std::transform(bytes.begin(), bytes.end(), out.begin(), [](char c) { return QChar(c); });
}

int Cursor::columnIndex(const QString& name) const {
    const QStringView wanted = name;
    return columnIndexes({&wanted, 1}).front();
}

std::vector<int> Cursor::columnIndexes(std::span<const QStringView> names) const {
    std::vector<int> found(names.size(), -1);
    const int count = sqlite3_column_count(statement_.get());
    for (int i = 0; i < count; ++i) {
        const char* column = sqlite3_column_name(statement_.get(), i);
        for (std::size_t n = 0; n < names.size(); ++n) {
            if (found[n] < 0 && sameName(column, names[n]))
                found[n] = i;
        }
    }
    return found;
}

} // namespace db
