#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <variant>

namespace db {

// A value bound to a statement's mark without a QVariant around it, for a statement run for every
// line of a large file: a text lent for the call (a view the caller keeps alive until the
// statement has run) or given (a QString), a whole number, a date (bound as "yyyy-mm-dd"), or
// std::monostate for Null.
using Value = std::variant<std::monostate, qint64, QDate, QStringView, QString>;

} // namespace db
