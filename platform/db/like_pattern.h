#pragma once

#include <QRegularExpression>
#include <QString>

namespace db {

// A pattern under the family's LIKE rules, compiled once for any number of texts: "*" any run of
// characters, "?" one character, "#" one digit, "[...]" one character of a list or range and
// "[!...]" one character outside it; letter case does not count. "*" alone matches everything
// without a regular expression.
class LikePattern {
public:
    // Throws db::DbError for a malformed pattern (a "[" without its "]").
    explicit LikePattern(const QString& pattern);
    bool matches(const QString& text) const;

private:
    bool everything_ = false;
    QRegularExpression expression_;
};

} // namespace db
