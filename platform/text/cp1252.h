#pragma once

#include <QByteArray>
#include <QString>

// The family's 8-bit files are in the windows-1252 code page.
namespace vb {

// A character the code page lacks becomes "?" (one per character, surrogate pairs included).
QByteArray toCp1252(const QString& text);

// Every byte has a character: the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the control characters of the same code, so they survive a round trip.
QString fromCp1252(const QByteArray& bytes);

} // namespace vb
