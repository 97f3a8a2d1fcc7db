#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <stdexcept>

class QIODevice;

namespace printing {

// The 16-bit integer the report procedures take for "True".
inline constexpr std::int16_t kVbTrue = -1;

// Lines a page of free lines holds in the send report's summary.
inline constexpr int kSendReportPageLimit = 80;

// A report file that could not be written; the text names the file and the reason.
class WriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The state the report run and the writer procedures share.
struct WriterState {
    std::int16_t lineasHoja = 104; // lines-per-page setting
    std::int16_t linea = 0;        // free lines written on the current page
    std::int16_t hojas = 1;        // page counter of free lines, from 1; also gates directives
    std::int16_t posY = 0;         // y of the last free line, in twips
};

// Writes print-command lines into an open report file. Whatever a text holds it is drawn as a
// text: only the writer's own calls (pGrabaDirectiva, pNuevaHoja) write directives and page
// breaks, and a text the plain field cannot carry goes escaped (print_commands.h).
class ReportWriter {
public:
    // Each line reaches the file as it is written, or (Held) in blocks, the rest at flush().
    enum class Output { LineByLine, Held };

    // `file` must be open for writing and outlive the writer. `pageLimit` fixes the free lines of
    // a page; without it the limit follows lineasHoja (85 below 83, else 83).
    explicit ReportWriter(QIODevice& file, std::optional<int> pageLimit = std::nullopt,
                          Output output = Output::LineByLine);

    WriterState state;

    // One free line at x 10, size 8, not bold, 175 twips below the last, on page hojas - 1.
    // `text` becomes the line written. After the page's last line comes "pNuevaHoja".
    // Throws WriteError, or std::overflow_error when y passes the 16-bit range.
    void pGrabaLinea(QString& text);
    // One positioned text. Only kVbTrue writes "True". Throws WriteError.
    void pGrabaPos(std::int16_t x, std::int16_t y, QStringView text, std::int16_t bold, int size,
                   std::int16_t page);
    // One rectangle outline. Throws WriteError.
    void pGrabaCuadro(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t page);
    // The directive "<!tag!>value<!/tag!>" (openingTag from print_commands.h), written and counted
    // as a free line on the first page and dropped on later ones. Throws WriteError.
    void pGrabaDirectiva(const QString& openingTag, const QString& value);
    // The bare page break. Throws WriteError.
    void pNuevaHoja();
    // Writes the lines held back (Output::Held). Throws WriteError. Lines not flushed are lost.
    void flush();

private:
    bool dropsDirectives() const { return state.hojas > 1; }
    int pageLimit() const;
    void countFreeLine();
    // Where a line of at most `size` bytes is built: after the lines held, room made first.
    char* lineStart(qsizetype size);
    // Ends the line built from lineStart() to `end`; its bytes stay in place until the next line
    // starts.
    QByteArrayView endLine(const char* end);
    QByteArrayView textCommand(std::int16_t x, std::int16_t y, QStringView text, bool bold, int size,
                               std::int16_t page);
    void putLine(QByteArrayView line);
    void writeOut(const char* data, qsizetype size);

    QIODevice& file_;
    std::optional<int> pageLimit_;
    Output output_;
    // The lines held (Output::Held) and the line being built after them, in room kept from line
    // to line: a line is written in place, never copied.
    QByteArray buffer_;
    qsizetype held_ = 0;
};

} // namespace printing
