#pragma once

#include <QByteArray>
#include <QString>
#include <utility>

namespace verifier {

// A text file in the family's 8-bit code page, one line per entry, each ended by CR LF. It is
// written whole when closed, replacing what stood at its path (a link there is replaced, not
// followed, so that a file placed in the work folder cannot redirect it); until then, and when
// it cannot be written, the previous file stays as it was.
class ReportFile {
public:
    explicit ReportFile(QString path) : path_(std::move(path)) {}

    // A line whose trimmed text is empty is written as a single blank.
    void pGrabaLineaTexto(const QString& line);
    // Throws std::runtime_error, saying why, when the file cannot be written whole.
    void close();

private:
    QString path_;
    QByteArray lines_;
};

} // namespace verifier
