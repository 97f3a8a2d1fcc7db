#pragma once

#include "platform/db/database.h"
#include "platform/text/vb_decimal.h"
#include "companion/argument.h"
#include "verifier/comparisons.h"

#include <QString>
#include <stdexcept>

namespace verifier {

// A value the check cannot read (a box value or amount that is not a number, a document
// type that is not one); the text says which, for the report.
class CheckError : public std::runtime_error {
public:
    explicit CheckError(const QString& text);
    const QString& text() const { return text_; }

private:
    QString text_;
};

// The saved return's key as the queries take it.
struct ReturnKey {
    qint64 documentType = 0;
    QString taxpayer; // trimmed
    QString year;
    QString form;
};

// Throws CheckError when the document type is not a whole number.
ReturnKey returnKeyOf(const companion::Argument& argument);

// The number a stored text reads as, thousands separators and a sign allowed; throws
// CheckError naming `what` for anything else.
vb::Decimal numberOf(const QString& value, const QString& what);

// The box's stored value in DET, or the empty text when the return has no row for it (the
// week is not a condition). Throws db::DbError when the query fails.
QString ValorCasilla(const db::Database& database, const QString& box, const ReturnKey& key);

// The sum of the comparison's detail column over the return's rows of its box; 0 without rows.
// Blank and null amounts add nothing. Added as exact decimals, one row at a time: the rounding
// that follows must not depend on binary fractions, and memory must not grow with the rows.
// Throws db::DbError or CheckError.
vb::Decimal SumaDetalle(const db::Database& database, const Comparison& comparison, const ReturnKey& key);

} // namespace verifier
