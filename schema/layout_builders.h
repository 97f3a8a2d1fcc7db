/*
 * Helpers that turn Latin-1 literals into Column values and name lists, so layouts can be written
 * as data; num() leaves the size at 0, and join() returns its first vector with the second
 * appended.
 */
#pragma once

#include "schema/schema.h"

#include <initializer_list>

// Shorthands for writing table layouts as data.
namespace schema::layout {

inline Column text(const char* name, int size, bool allowZeroLength = false) {
    return {QString::fromLatin1(name), ColumnType::Text, size, allowZeroLength};
}

inline Column num(const char* name, ColumnType type) {
    return {QString::fromLatin1(name), type, 0, false};
}

inline QStringList names(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* n : list)
        out << QString::fromLatin1(n);
    return out;
}

inline std::vector<Column> join(std::vector<Column> a, const std::vector<Column>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace schema::layout
