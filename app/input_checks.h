#pragma once

#include "platform/db/database.h"

#include <QDate>
#include <QString>
#include <cstdint>

// Checks of what the user typed: amount texts, dates, e-mail addresses and document numbers.
namespace app {

// Removes every comma from the text, in place (the part before each comma turned to capitals on
// the way); returns the new text.
QString SinComas(QString& text);

// As SinComas; returns "0.00" when the trimmed result is empty, "0" or ".", else the comma-free
// text untrimmed.
QString NormalizaMonto(QString& text);
QString NormalizaMonto(const QString& text);

// At most `digits` characters before the decimal point and `decimals` after it (0 means 2),
// counted as they stand. An empty text becomes "0.00" and passes. A failure is shown here
// (title "Validación"). With the context "NOTAS" an amount of 0 fails without a message.
bool ValidaDigitos(QString& text, int digits, int decimals = 0, const QString& context = {});
// The same on a copy (callers that check the result of NormalizaMonto).
bool ValidaDigitos(const QString& text, int digits, int decimals = 0, const QString& context = {});

// True when the "dd/mm/yyyy" date is not after `today` (the session's); text that is no number
// counts as 0.
bool ValidaFechaNoFutura(const QString& date, const QDate& today);

// True for an address of letters, digits and the signs "_", "-", "." and "@", never two signs in
// a row, exactly one "@", after it only letters and points in labels of at least 2 letters, the
// last of 2 or 3 letters. Blanks around it and letter case do not count.
bool ValidaCorreo(const QString& text);

// True when the number fits the length, length rule and data type of its document type ("06"
// or "6"); false for an empty type or number or a type without a row. Shows nothing.
bool ValidaNumDoc(db::Database& base, const QString& type, const QString& number);

// Adds step to counter in place and returns the new value as text. Beyond the 16-bit range:
// std::overflow_error, the counter unchanged.
QString IncrementaContador(std::int16_t& counter, std::int16_t step);

} // namespace app
