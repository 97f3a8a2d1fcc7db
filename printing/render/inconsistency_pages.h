#pragma once

#include "printing/render/reading_pass.h"

#include <QDateTime>
#include <QStringList>
#include <vector>

namespace printing {

// The printout of the inconsistency list, drawn straight on the sheets (no report file): a header
// on the first sheet, the messages numbered at 270 twips a line from y 1000, a message over 90
// characters split in two lines, a new sheet after 40 lines, then the count line and a frame
// around the last sheet's lines.
std::vector<Page> paginasInconsistencias(const QStringList& messages, const QDateTime& now);

} // namespace printing
