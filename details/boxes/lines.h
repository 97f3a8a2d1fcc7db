#pragma once

#include "platform/text/vb_decimal.h"
#include "platform/validation/validacion.h"

#include <QString>
#include <QStringList>

// The whole-amount line of the box detail forms: plain digits while it has the focus, thousands
// separators once left, only digits typed.
namespace details::boxes {

inline constexpr int kLargoConFoco = 10; // digits while the line is edited
inline constexpr int kLargoSinFoco = 13; // ten digits and three separators
inline constexpr int kLargoNorma = 17;   // the norm line

// The text shown while the line has the focus ("#########0"; a blank stays blank).
QString textoAlEntrar(const QString& text);
// The text shown once the line is left ("#,###,###,##0"; a blank stays blank).
QString textoAlSalir(const QString& text);
// A line's value as the totals read it: Val(Format(text, "#########0")), blank 0.
vb::Decimal valorLinea(const QString& text);
// The total of the lines: blank when every line is exactly empty, else "#,###,###,##0".
QString totalLineas(const QStringList& lines);
// The key a typed line takes: digits and Backspace; Enter and anything else are dropped.
validation::Key teclaLinea(validation::Key key);

} // namespace details::boxes
