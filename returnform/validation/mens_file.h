#pragma once

#include <QString>
#include <QStringList>

namespace returnform::validation {

// Name of the inconsistency list in the installation folder.
inline constexpr char16_t kArchivoMens[] = u"Mens.txt";

// The list's path: the installation folder (ending with "/") followed by the file name.
QString rutaMens(const QString& sysPath);

// Writes the fault lines as the whole inconsistency list: one line each, in the family's code
// page, every line ended by CR LF; no line, an empty file. The file is replaced at once when the
// new contents are complete, so a stop halfway leaves the previous list; it is left to the system's
// cache rather than forced to the disk, since every validation makes it again. On failure returns the
// reason (the file keeps its previous contents); on success an empty text.
QString escribeMens(const QString& path, const QStringList& lines);

// Reads the list back as the report shows it: the text of the file in the family's code page.
// Empty when the file is missing; the reason of a failure in error.
QString leeMens(const QString& path, QString* error = nullptr);

} // namespace returnform::validation
