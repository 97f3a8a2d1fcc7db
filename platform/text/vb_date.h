#pragma once

#include <QAnyStringView>
#include <QDate>
#include <QString>
#include <optional>

// Dates as the forms type them ("dd/mm/yyyy") and as the database keeps them ("yyyy-mm-dd").
// A text that is not a real calendar date gives an empty optional; years have four digits.
namespace vb {

// "dd/mm/yyyy"; a day or month of one digit is accepted ("1/2/2009"); no blanks.
std::optional<QDate> parseDmy(QAnyStringView text);
// "dd/mm/yyyy"; the empty text for an invalid date.
QString formatDmy(const QDate& date);

// Exactly "yyyy-mm-dd".
std::optional<QDate> parseIso(QAnyStringView text);
// "yyyy-mm-dd"; the empty text for an invalid date.
QString formatIso(const QDate& date);

// A date column's stored text as lists and reports show it: its first ten characters read as
// "yyyy-mm-dd" (a time after them is dropped) and written "dd/mm/yyyy"; any other text as it is.
QString dmyFromStored(const QString& stored);

// Exactly "yyyymmdd", as the parameter rows hold dates.
std::optional<QDate> parseYmdCompact(QAnyStringView text);

// A date text as the run-time converts one to a date, within the forms this system meets:
// day first ("31/12/2009", "31-12-2009") or, with a four-digit first part, year first
// ("2009/12/31", "2009-12-31"); surrounding blanks are ignored.
std::optional<QDate> parseDateText(QAnyStringView text);

} // namespace vb
