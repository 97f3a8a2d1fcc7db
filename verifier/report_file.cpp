/*
 * Buffers the report's lines in memory, already converted to the 8-bit code page, and writes them
 * out in one piece on close.
 */
#include "verifier/report_file.h"

#include "platform/files/whole_file.h"
#include "platform/text/cp1252.h"
#include "platform/text/vb_string.h"

#include <stdexcept>

namespace verifier {

void ReportFile::pGrabaLineaTexto(const QString& line) {
    const QString written = vb::Trim(line).isEmpty() ? QStringLiteral(" ") : line;
    // Nothing reaches the disk here, so a report that is never closed leaves its path untouched.
    lines_ += vb::toCp1252(written + QStringLiteral("\r\n"));
}

void ReportFile::close() {
    const files::WriteResult result = files::writeWhole(path_, lines_);
    if (!result.written())
        throw std::runtime_error(result.message().toStdString());
}

} // namespace verifier
