/*
 * Wraps the engine's argument array and result context for functions the program defines itself.
 * Arguments are read in place, and results go through the same conversion as bound values. Every
 * argument accessor goes through at(), which checks the position against the count. Text and blob
 * views point into the engine's memory and stay valid only during the call.
 */
#include "platform/db/statement_function.h"

#include "platform/db/statements.h"

#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace db {

sqlite3_value* FunctionArguments::at(int i) const {
    if (i < 0 || i >= count_)
        throw std::out_of_range("function argument " + std::to_string(i) + " of " + std::to_string(count_));
    return values_[i];
}

FunctionArguments::Type FunctionArguments::type(int i) const {
    // Any type not listed falls to Text.
    switch (sqlite3_value_type(at(i))) {
    case SQLITE_INTEGER:
        return Type::Integer;
    case SQLITE_FLOAT:
        return Type::Real;
    case SQLITE_BLOB:
        return Type::Blob;
    case SQLITE_NULL:
        return Type::Null;
    default:
        return Type::Text;
    }
}

// Reads the type once and then only the matching value. Blob bytes are left to blob().
FunctionArguments::Argument FunctionArguments::argument(int i) const {
    sqlite3_value* value = at(i);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return {Type::Integer, sqlite3_value_int64(value)};
    case SQLITE_FLOAT:
        return {Type::Real, 0, sqlite3_value_double(value)};
    case SQLITE_BLOB:
        return {Type::Blob};
    case SQLITE_NULL:
        return {};
    default: {
        // A null text pointer gives an empty view of length 0, without asking for a length.
        const unsigned char* bytes = sqlite3_value_text(value);
        return {
            Type::Text, 0, 0,
            QUtf8StringView(reinterpret_cast<const char*>(bytes), bytes ? sqlite3_value_bytes(value) : 0)};
    }
    }
}

qint64 FunctionArguments::integer(int i) const {
    return sqlite3_value_int64(at(i));
}

double FunctionArguments::real(int i) const {
    return sqlite3_value_double(at(i));
}

QUtf8StringView FunctionArguments::text(int i) const {
    sqlite3_value* value = at(i);
    // The text first: reading it can change the length the engine reports.
    const unsigned char* bytes = sqlite3_value_text(value);
    return QUtf8StringView(reinterpret_cast<const char*>(bytes), bytes ? sqlite3_value_bytes(value) : 0);
}

QByteArrayView FunctionArguments::blob(int i) const {
    sqlite3_value* value = at(i);
    // The pointer comes first, then the length, as in text(). A null pointer gives an empty view.
    const void* bytes = sqlite3_value_blob(value);
    return QByteArrayView(static_cast<const char*>(bytes), bytes ? sqlite3_value_bytes(value) : 0);
}

// Null comes back as a null QString-typed variant, the same as column values.
QVariant FunctionArguments::value(int i) const {
    return detail::valueOf(at(i));
}

void FunctionResult::setText(QUtf8StringView text) {
    // A null view passes "" so that the result stays an empty text rather than Null.
    // SQLITE_TRANSIENT makes the engine take its own copy.
    sqlite3_result_text(context_, text.data() ? text.data() : "", static_cast<int>(text.size()),
                        SQLITE_TRANSIENT);
}

void FunctionResult::set(const QVariant& value) {
    detail::setResult(context_, value);
}

} // namespace db
