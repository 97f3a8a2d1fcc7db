#pragma once

#include <QByteArrayView>
#include <QUtf8StringView>
#include <QVariant>
#include <QtGlobal>

struct sqlite3_context;
struct sqlite3_value;

namespace db {

// The arguments a statement hands a function of the program's own (Database::defineFunction), read
// in place for the length of one call, so that a function run for every row of a copy costs no
// copy of its arguments. A position outside the arguments: std::out_of_range.
class FunctionArguments {
public:
    enum class Type { Null, Integer, Real, Text, Blob };

    FunctionArguments(sqlite3_value** values, int count) : values_(values), count_(count) {}

    // An argument as it is handed over: its type, and its value as that type holds it (a text's
    // bytes valid until the call returns; a blob's read by blob()).
    struct Argument {
        Type type = Type::Null;
        qint64 integer = 0;
        double real = 0;
        QUtf8StringView text;
    };

    int size() const { return count_; }
    // One reading of the argument, for a function that reads every argument of every row.
    Argument argument(int i) const;
    // The type the value has as the statement hands it over.
    Type type(int i) const;
    qint64 integer(int i) const;
    double real(int i) const;
    // A text's bytes, valid until the call returns; of another type, the value read as a text.
    QUtf8StringView text(int i) const;
    QByteArrayView blob(int i) const;
    // Typed as Database::forEachRow hands column values (Null as a null text).
    QVariant value(int i) const;

private:
    sqlite3_value* at(int i) const;

    sqlite3_value** values_;
    int count_;
};

// Where a function of the program's own leaves its result; Null unless it sets one.
class FunctionResult {
public:
    explicit FunctionResult(sqlite3_context* context) : context_(context) {}

    // The engine keeps its own copy.
    void setText(QUtf8StringView text);
    // Stored as a bound value is.
    void set(const QVariant& value);

private:
    sqlite3_context* context_;
};

// A function of the program's own as statements call it: `data` is what it was defined with.
using NativeFunction = void (*)(const void* data, const FunctionArguments& arguments, FunctionResult& result);

} // namespace db
