#pragma once

#include <QRegularExpression>
#include <QString>

namespace db {

// A pattern under the rules below, compiled once for any number of texts. "*" alone matches
// everything without a regular expression.
class LikePattern {
public:
    // Throws db::DbError for a malformed pattern.
    explicit LikePattern(const QString& pattern);
    bool matches(const QString& text) const;

private:
    bool everything_ = false;
    QRegularExpression expression_;
};

// Whether a text matches a pattern under the family's LIKE rules: "*" any run of
// characters, "?" one character, "#" one digit, "[...]" one character of a list or range and
// "[!...]" one character outside it; letter case does not count. A "[" without its "]" is a
// malformed pattern: db::DbError.
bool matchesLike(const QString& text, const QString& pattern);

} // namespace db
