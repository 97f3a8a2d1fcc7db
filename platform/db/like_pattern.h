#pragma once

#include <QString>

namespace db {

// Whether a text matches a pattern under the family's LIKE rules: "*" any run of
// characters, "?" one character, "#" one digit, "[...]" one character of a list or range and
// "[!...]" one character outside it; letter case does not count. A "[" without its "]" is a
// malformed pattern: db::DbError.
bool matchesLike(const QString& text, const QString& pattern);

} // namespace db
