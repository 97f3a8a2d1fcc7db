/*
 * Compares texts regardless of letter case and trailing blanks, both in compareText and in the
 * collation registered with SQLite that calls it. Two texts made only of ASCII are compared byte
 * by byte after lowering A–Z. A text with any other byte goes through Qt's case-insensitive
 * comparison. The other functions build the SQL text of the matching rtrim/trim expressions.
 */
#include "platform/db/collation.h"

#include <sqlite3.h>

namespace db {
namespace {

int trimmedLength(const char* s, int n) {
    while (n > 0 && s[n - 1] == ' ')
        --n;
    return n;
}

bool isAscii(const char* s, int n) {
    for (int i = 0; i < n; ++i) {
        if (static_cast<unsigned char>(s[i]) >= 0x80)
            return false;
    }
    return true;
}

int lowerAscii(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

// The unused first argument is the collation's user data, which registration passes as nullptr.
int collate(void*, int na, const void* a, int nb, const void* b) {
    return compareText(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

} // namespace

int compareText(const char* a, int na, const char* b, int nb) {
    na = trimmedLength(a, na);
    nb = trimmedLength(b, nb);
    // "ab  " against "AB": lengths trim to 2 and 2, the lowered bytes match, and the result is 0.
    // "abc" against "ab" gives 3 - 2 = 1.
    if (isAscii(a, na) && isAscii(b, nb)) {
        const int n = na < nb ? na : nb;
        for (int i = 0; i < n; ++i) {
            const int d =
                lowerAscii(static_cast<unsigned char>(a[i])) - lowerAscii(static_cast<unsigned char>(b[i]));
            if (d != 0)
                return d;
        }
        return na - nb;
    }
    // Only the sign is meaningful here, as the magnitude comes from Qt's comparison.
    return QString::fromUtf8(a, na).compare(QString::fromUtf8(b, nb), Qt::CaseInsensitive);
}

QString trimmedKey(const QString& column) {
    return QStringLiteral("rtrim(") + column + QStringLiteral(") COLLATE NOCASE");
}

QString trimmedKeyEquals(const QString& column) {
    return trimmedKey(column) + QStringLiteral(" = rtrim(?)");
}

QString blankFreeKey(const QString& column) {
    return QStringLiteral("trim(") + column + QStringLiteral(") COLLATE NOCASE");
}

QString blankFreeKeyEquals(const QString& column) {
    return blankFreeKey(column) + QStringLiteral(" = trim(?)");
}

QString trimmedKeyJoin(const QString& column, const QString& other) {
    return trimmedKey(column) + QStringLiteral(" = rtrim(") + other + QLatin1Char(')');
}

bool registerTextCollation(sqlite3* handle) {
    return sqlite3_create_collation_v2(handle, kTextCollation, SQLITE_UTF8, nullptr, collate, nullptr) ==
           SQLITE_OK;
}

} // namespace db
