#pragma once

#include <QString>

struct sqlite3;

namespace db {

// Key comparisons. Every text column is declared with the engine's own NOCASE, so that keys stay
// unique without regard to letter case and any tool reads the file. The tables this program
// writes hold their keys trimmed, so a plain "[col] = ?" compares them as the lookups expect and
// the table's key serves it. The family's reference tables that other programs write (PARAM,
// whose installed keys carry trailing blanks by design, and CONT) are compared through the
// expression below, which an index of the same expression serves (schema::Index).

// "rtrim(col) COLLATE NOCASE": a key of a table whose stored keys may end in blanks, for a
// comparison or an ORDER BY.
QString trimmedKey(const QString& column);

// "rtrim(col) COLLATE NOCASE = rtrim(?)": letter case and trailing blanks count on neither side.
QString trimmedKeyEquals(const QString& column);

// "trim(col) COLLATE NOCASE" and "trim(col) COLLATE NOCASE = trim(?)": the same for a key whose
// leading blanks do not count either.
QString blankFreeKey(const QString& column);
QString blankFreeKeyEquals(const QString& column);

// "rtrim(col) COLLATE NOCASE = rtrim(other)": a join on such a key. The other side is an
// expression too: against a bare column the engine would not take the index.
QString trimmedKeyJoin(const QString& column, const QString& other);

// The same comparison as a collation registered on every connection, never named in the schema:
// a standard tool reads the file without it. The lookups ask for the forms above, which an index
// serves; this one is for comparisons no index is needed for.
inline constexpr const char* kTextCollation = "KEYTEXT";

// Compares two UTF-8 texts without letter case and trailing blanks. Negative, zero or positive
// like strcmp.
int compareText(const char* a, int lengthA, const char* b, int lengthB);

// Registers the collation on a connection; false when the engine refused it.
bool registerTextCollation(sqlite3* handle);

} // namespace db
