/*
 * Checks db::LikePattern against a table: "*", "?", "#" for one digit, bracket ranges with "!"
 * negation, letters in either case, "." and "(" taken literally; an unclosed bracket throws
 * DbError.
 */
#include "platform/db/db_error.h"
#include "platform/db/like_pattern.h"

#include <gtest/gtest.h>

TEST(LikePattern, FollowsTheFamilysPatternRules) {
    const struct {
        const char* text;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"01", "*", true},       {"", "*", true},      {"01", "0?", true},     {"01", "0#", true},
        {"0A", "0#", false},     {"ab", "AB", true},   {"12", "[1-3]*", true}, {"42", "[1-3]*", false},
        {"42", "[!1-3]*", true}, {"a.b", "a.b", true}, {"axb", "a.b", false},  {"a(b", "a(*", true},
        {"1-", "1[-]", true},    {"99", "9", false},
    };
    for (const auto& c : cases) {
        // The whole text must match, so "99" fails against "9".
        EXPECT_EQ(db::LikePattern(QString::fromLatin1(c.pattern)).matches(QString::fromLatin1(c.text)),
                  c.matches)
            << c.text << " LIKE " << c.pattern;
    }
    EXPECT_THROW(db::LikePattern(QStringLiteral("[a")), db::DbError);
}
