#pragma once

#include "platform/text/vb_decimal.h"
#include "sendreport/return_data.h"

#include <QAnyStringView>
#include <QDateTime>
#include <QStringList>

namespace printing {
class ReportWriter;
}

// The one-page summary of a generated return, in its two forms: plain text without margin, and
// print-command lines with a margin of ten blanks inside each text.
namespace sendreport {

// The absolute value of a box text rounded to whole units: 0 for a blank text or one that does
// not begin with a number.
vb::Decimal ValorAbsoluto(const QString& text);

// The debt of the TOTAL row, by the income type of box 171: capital (161), work (142) or both.
vb::Decimal totalDeuda(const DatosEnvio& datos);

// Appends one blank and the formatted amount, padded on the left to `width`; a longer amount is
// appended whole.
void pAgregaMonto(QString& linea, const vb::Decimal& value, QAnyStringView format, int width);

// The column of a box: its amount when the text is a number, else blanks of the column's width so
// that the next amount stays under its own heading.
void agregaCasilla(QString& linea, const QString& text, QAnyStringView format, int width);

// The header's and the body's lines of the plain-text form, before the rule that writes an empty
// line as one blank.
QStringList lineasTexto(const DatosEnvio& datos, const QDateTime& now);

// The header and the body through the writer's free lines.
void escribeLineasPRN(printing::ReportWriter& writer, const DatosEnvio& datos, const QDateTime& now);

} // namespace sendreport
