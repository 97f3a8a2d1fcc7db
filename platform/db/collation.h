#pragma once

#include <QString>

struct sqlite3;

namespace db {

// Registered on every connection, never named in the schema: a standard tool reads the
// file without it.
inline constexpr const char* kTextCollation = "KEYTEXT";

// A text column or expression under the lookups' comparison, for a comparison or an
// ORDER BY: "[Numero] COLLATE KEYTEXT". The stored columns only ignore letter case
// (NOCASE, so that keys stay unique without it); queries ask for this one where trailing
// blanks must not count either.
QString collated(const QString& expression);

// Compares two UTF-8 texts as the family's lookups by key expect: letter case and
// trailing blanks do not count. Negative, zero or positive like strcmp.
int compareText(const char* a, int lengthA, const char* b, int lengthB);

// Registers the collation on a connection; false when the engine refused it.
bool registerTextCollation(sqlite3* handle);

} // namespace db
