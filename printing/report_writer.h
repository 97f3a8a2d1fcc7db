#pragma once

#include <QString>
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
    std::int16_t giLineasHoja = 104; // lines-per-page setting
    std::int16_t giLinea = 0;        // free lines written on the current page
    std::int16_t giHojas = 1;        // page counter of free lines, from 1; also gates directives
    std::int16_t giPosY = 0;         // y of the last free line, in twips
};

// Writes print-command lines into an open report file. Texts are typed by users, so the writer
// keeps them from breaking the format: a "|" inside a text becomes "¦", a CR or LF a blank.
class ReportWriter {
public:
    // `file` must be open for writing and outlive the writer. `pageLimit` fixes the free lines of
    // a page; without it the limit follows giLineasHoja (85 below 83, else 83).
    explicit ReportWriter(QIODevice& file, std::optional<int> pageLimit = std::nullopt);

    WriterState state;

    // One free line at x 10, size 8, not bold, 175 twips below the last, on page giHojas - 1; a
    // directive ("<!...") is written as it stands on the first page and dropped on later ones.
    // `text` becomes the line written. After the page's last line comes "pNuevaHoja".
    // Throws WriteError, or std::overflow_error when y passes the 16-bit range.
    void pGrabaLinea(QString& text);
    // One positioned text; the text "pNuevaHoja" writes the bare page break, and a directive is
    // gated as in pGrabaLinea. Only kVbTrue writes "True". Throws WriteError.
    void pGrabaPos(std::int16_t x, std::int16_t y, const QString& text, std::int16_t bold, int size,
                   std::int16_t page);
    // One rectangle outline. Throws WriteError.
    void pGrabaCuadro(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t page);

private:
    bool dropsDirectives() const { return state.giHojas > 1; }
    int pageLimit() const;
    void writeLine(const QString& line);

    QIODevice& file_;
    std::optional<int> pageLimit_;
};

// A text made safe for a field of a command: "|" becomes "¦", CR and LF a blank.
QString fieldText(const QString& text);

} // namespace printing
