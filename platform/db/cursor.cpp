#include "platform/db/cursor.h"

#include "platform/db/database.h"

#include <sqlite3.h>

namespace db {

Cursor::Cursor(const Database& database, const QString& sql, const QVariantList& params)
    : database_(database), statement_(detail::prepare(database.handle_, sql, false)) {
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

std::string_view Cursor::text(int column) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column));
    if (bytes == nullptr)
        return {};
    return {bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column))};
}

} // namespace db
