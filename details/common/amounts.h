#pragma once

#include "platform/text/vb_decimal.h"
#include "platform/validation/validacion.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

// The decimal amount box of every detail form, without a widget, and the texts the forms store
// and show.
namespace details {

// The whole part may hold at most this many digits, the decimals two.
inline constexpr int kDigitosEnteros = 10;

// Variants of the amount box.
struct AmountBoxRules {
    bool blankBecomesZero = false; // a blank box shows "0.00" on entry
    bool enterNeedsValue = false;  // Enter moves on only for a value that is not zero
    bool fixNonNumeric = false;    // a text that is not a number becomes "0." while typing
};

// The text the box shows when it takes the focus: the plain number with two decimals, no
// separators, no sign; a blank stays blank unless the rules say otherwise.
QString textoAlEntrar(const QString& text, const AmountBoxRules& rules = {});
// The text it shows when it loses the focus: "0.00" for a text that is not a number or zero,
// else the amount with thousands separators and two decimals; a blank stays blank.
QString textoAlSalir(const QString& text);
// The key the box takes for a typed one, 0 to drop it: digits, Backspace and one point. The
// whole text counts, so a point typed over a selected point is dropped too.
validation::Key teclaMonto(const QString& text, validation::Key key);
// Enter in the box: whether the focus moves on (shows the digit-limit message when it does not
// fit).
bool enterAvanza(const QString& text, const AmountBoxRules& rules = {});
// The change fix of the variant: a text that is neither blank nor a number becomes "0.".
std::optional<QString> correccionAlCambiar(const QString& text, const AmountBoxRules& rules);

// The blank test of the forms' Vacio: the trimmed text is empty.
bool vacio(const QString& text);
// The forms' Vale: 0 for a blank text or one that is no number, else the absolute value rounded
// to cents.
vb::Decimal valeMonto(const QString& text);
// A box's text as a column stores it: the number through the pattern ("#########0.00"), a blank
// as the empty text.
QString montoAlmacenado(const QString& text, const char* pattern = "#########0.00");
// A stored amount shown in a box, only when it is a number and not negative; "" otherwise.
QString montoMostrado(const QVariant& stored, const char* pattern = "#,###,###,##0.00");

// Periods: the masked box shows "mm/yyyy", the column stores "yyyymm".
QString periodoAlmacenado(const QString& masked);
QString periodoMostrado(const QString& stored);
// The empty period box of the fiscal year.
QString periodoVacio(const QString& periodo);
// The empty date box.
inline const QString kFechaVacia = QStringLiteral("__/__/____");
// A stored date column (ISO text or a date) shown as "dd/mm/yyyy"; "" when it holds none.
QString fechaMostrada(const QVariant& stored);
// A "dd/mm/yyyy" text as the date column stores it (ISO); null when it is no date.
QVariant fechaAlmacenada(const QString& dmy);

} // namespace details
