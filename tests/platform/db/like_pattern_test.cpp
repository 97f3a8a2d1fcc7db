#include "platform/db/db_error.h"
#include "platform/db/like_pattern.h"

#include <gtest/gtest.h>

TEST(MatchesLike, FollowsTheEnginesPatternRules) {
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
        EXPECT_EQ(db::matchesLike(QString::fromLatin1(c.text), QString::fromLatin1(c.pattern)), c.matches)
            << c.text << " LIKE " << c.pattern;
    }
    EXPECT_THROW(db::matchesLike(QStringLiteral("a"), QStringLiteral("[a")), db::DbError);
}
