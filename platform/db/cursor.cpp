#include "platform/db/cursor.h"

#include "platform/db/database.h"

#include <sqlite3.h>

namespace db {

Cursor::Cursor(const Database& database, const QString& sql, const QVariantList& params)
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

bool Cursor::isNull(int column) const {
    return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL;
}

bool Cursor::isReal(int column) const {
    return sqlite3_column_type(statement_.get(), column) == SQLITE_FLOAT;
}

qint64 Cursor::whole(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

std::string_view Cursor::text(int column) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column));
    if (bytes == nullptr)
        return {};
    return {bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column))};
}

QString Cursor::textOf(int column) const {
    switch (sqlite3_column_type(statement_.get(), column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_FLOAT:
        return detail::columnValue(statement_.get(), column).toString();
    default: {
        const std::string_view bytes = text(column);
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    }
}

int Cursor::columnIndex(const QString& name) const {
    const int count = sqlite3_column_count(statement_.get());
    for (int i = 0; i < count; ++i) {
        if (name.compare(QString::fromUtf8(sqlite3_column_name(statement_.get(), i)), Qt::CaseInsensitive) ==
            0)
            return i;
    }
    return -1;
}

} // namespace db
