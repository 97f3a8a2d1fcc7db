/*
 * Turns a LIKE pattern into an anchored regular expression once, at construction, so that
 * matches() only runs the compiled expression against each text. The lone "*" skips compiling
 * altogether and matches any text.
 */
#include "platform/db/like_pattern.h"

#include "platform/db/db_error.h"

#include <QRegularExpression>

namespace db {
namespace {

// Builds the expression one pattern character at a time, escaping everything that is not a
// wildcard. A "[" with no later "]" throws a syntax error. Example: "A#[!x-z]*" becomes
// \A(?:A[0-9][^x-z].*)\z.
QString toRegex(const QString& pattern) {
    QString rx;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'*') {
            rx += QStringLiteral(".*");
        } else if (c == u'?') {
            rx += QLatin1Char('.');
        } else if (c == u'#') {
            rx += QStringLiteral("[0-9]");
        } else if (c == u'[') {
            const qsizetype close = pattern.indexOf(u']', i + 1);
            if (close < 0)
                throw db::DbError(db::errc::SyntaxError, QStringLiteral("Patrón no válido: ") + pattern);
            QString list = pattern.mid(i + 1, close - i - 1);
            QString set = QStringLiteral("[");
            if (list.startsWith(u'!')) {
                set += QLatin1Char('^');
                list.remove(0, 1);
            }
            for (qsizetype k = 0; k < list.size(); ++k) {
                // A hyphen between two characters is a range; anywhere else it stands for itself.
                if (list[k] == u'-' && k > 0 && k + 1 < list.size())
                    set += QLatin1Char('-');
                else if (list[k].isLetterOrNumber())
                    set += list[k];
                else // a backslash before any other character makes it literal
                    set += QLatin1Char('\\') + list[k];
            }
            rx += set + QLatin1Char(']');
            // Moves to the list's "]" so that the loop carries on after it, and the list's
            // characters are not read again as pattern characters.
            i = close;
        } else {
            rx += QRegularExpression::escape(QString(c));
        }
    }
    // \A and \z make the pattern cover the whole text, not just a part of it.
    return QStringLiteral("\\A(?:") + rx + QStringLiteral(")\\z");
}

} // namespace

// For "*" alone, expression_ stays default-constructed, and matches() never reads it.
LikePattern::LikePattern(const QString& pattern) : everything_(pattern == u"*") {
    if (!everything_)
        expression_ =
            QRegularExpression(toRegex(pattern), QRegularExpression::CaseInsensitiveOption |
                                                     QRegularExpression::DotMatchesEverythingOption);
}

bool LikePattern::matches(const QString& text) const {
    return everything_ || expression_.match(text).hasMatch();
}

} // namespace db
