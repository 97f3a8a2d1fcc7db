#pragma once

struct sqlite3;

namespace db {

inline constexpr const char* kTextCollation = "JETTEXT";

// Compares two UTF-8 texts as the original engine's lookups do: letter case and
// trailing blanks do not count. Negative, zero or positive like strcmp.
int compareText(const char* a, int lengthA, const char* b, int lengthB);

// Registers the collation on a connection; false when the engine refused it.
bool registerTextCollation(sqlite3* handle);

} // namespace db
