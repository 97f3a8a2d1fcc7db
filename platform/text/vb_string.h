#pragma once

#include <QString>
#include <QStringView>

// The run-time's string functions where their edge rules matter: positions are 1-based and
// out-of-range positions and lengths are clamped instead of failing.
namespace vb {

// length characters from position start (1-based); a negative length takes the rest. A start
// below 1 counts as 1; a start past the end gives the empty text.
QString Mid(const QString& text, qsizetype start, qsizetype length = -1);
QString Left(const QString& text, qsizetype length);
QString Right(const QString& text, qsizetype length);

// Only blanks (U+0020) are trimmed, as the run-time does; tabs stay.
QString LTrim(const QString& text);
QString RTrim(const QString& text);
QString Trim(const QString& text);
// Trim without a copy: the part of the text between its leading and trailing blanks.
QStringView TrimView(QStringView text);

} // namespace vb
