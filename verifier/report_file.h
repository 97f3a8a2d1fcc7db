#pragma once

#include <QFile>
#include <QString>

namespace verifier {

// Removes whatever stands at `path` (a link is removed, not followed) and creates a new file
// there, so that a file placed in the work folder cannot redirect what is written.
// False when either step fails; the file's errorString() says why.
bool createReplacing(QFile& file, const QString& path);

// A text file in the family's 8-bit code page, one line per entry, each ended by CR LF.
class ReportFile {
public:
    // Throws std::runtime_error when the file cannot be created.
    explicit ReportFile(const QString& path);

    // A line whose trimmed text is empty is written as a single blank.
    // Throws std::runtime_error when the write fails.
    void pGrabaLineaTexto(const QString& line);
    // Throws std::runtime_error when what was written cannot be flushed.
    void close();

private:
    QFile file_;
};

} // namespace verifier
