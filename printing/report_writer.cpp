#include "printing/report_writer.h"

#include "app/input_checks.h"
#include "platform/text/cp1252.h"
#include "printing/print_commands.h"

#include <QFileDevice>
#include <QIODevice>
#include <charconv>

namespace printing {
namespace {

constexpr std::int16_t kFreeLinePitch = 175;
constexpr qsizetype kLineCapacity = 256;

QString fileName(const QIODevice& file) {
    const auto* named = qobject_cast<const QFileDevice*>(&file);
    return named != nullptr ? named->fileName() : QString();
}

} // namespace

ReportWriter::ReportWriter(QIODevice& file, std::optional<int> pageLimit)
    : file_(file), pageLimit_(pageLimit) {
    line_.reserve(kLineCapacity);
}

int ReportWriter::pageLimit() const {
    if (pageLimit_)
        return *pageLimit_;
    return state.giLineasHoja < 83 ? 85 : 83;
}

void ReportWriter::appendLatin1(const char* text, qsizetype size) {
    line_.append(text, size);
}

void ReportWriter::appendNumber(int value) {
    char digits[16];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    line_.append(digits, end - digits);
}

// Straight into the code page: the texts are drawn once and never kept as QString lines.
void ReportWriter::appendText(QStringView text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            line_.append(static_cast<char>(u));
        } else {
            const int byte = vb::cp1252Byte(u);
            line_.append(byte < 0 ? '?' : static_cast<char>(byte));
        }
    }
}

// The line stays in line_ until the next one starts.
void ReportWriter::writeLine() {
    line_.append("\r\n", 2);
    if (file_.write(line_.constData(), line_.size()) != line_.size())
        throw WriteError(QStringLiteral("No se puede escribir el archivo del reporte %1: %2")
                             .arg(fileName(file_), file_.errorString())
                             .toStdString());
}

void ReportWriter::textCommand(std::int16_t x, std::int16_t y, QStringView text, bool bold, int size,
                               std::int16_t page) {
    line_.clear();
    const bool plain = field::isPlain(text);
    const QString& keyword = plain ? keyword::kPos : keyword::kPosEsc;
    appendText(keyword);
    line_.append('|');
    appendNumber(x);
    line_.append('|');
    appendNumber(y);
    line_.append('|');
    if (plain)
        appendText(text);
    else
        appendText(field::escape(text));
    if (bold)
        appendLatin1("|True|", 6);
    else
        appendLatin1("|False|", 7);
    appendNumber(size);
    line_.append('|');
    appendNumber(page);
    line_.append('|');
    writeLine();
}

void ReportWriter::countFreeLine() {
    ++state.giLinea;
    if (state.giLinea >= pageLimit()) {
        state.giLinea = 0;
        ++state.giHojas;
        pNuevaHoja();
    }
}

void ReportWriter::pGrabaLinea(QString& text) {
    app::IncrementaContador(state.giPosY, kFreeLinePitch);
    const std::int16_t page = static_cast<std::int16_t>(state.giHojas - 1);
    textCommand(10, state.giPosY, text, false, 8, page);
    text = vb::fromCp1252(line_.chopped(2));
    countFreeLine();
}

void ReportWriter::pGrabaPos(std::int16_t x, std::int16_t y, QStringView text, std::int16_t bold, int size,
                             std::int16_t page) {
    textCommand(x, y, text, bold == kVbTrue, size, page);
}

void ReportWriter::pGrabaCuadro(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                                std::int16_t page) {
    line_.clear();
    appendText(keyword::kCuadro);
    for (const int value : {int{x1}, int{y1}, int{x2}, int{y2}, int{page}}) {
        line_.append('|');
        appendNumber(value);
    }
    line_.append('|');
    writeLine();
}

void ReportWriter::pGrabaDirectiva(const QString& openingTag, const QString& value) {
    if (dropsDirectives())
        return;
    line_.clear();
    appendText(directive::line(openingTag, value));
    writeLine();
    countFreeLine();
}

void ReportWriter::pNuevaHoja() {
    line_.clear();
    appendText(keyword::kNuevaHoja);
    writeLine();
}

} // namespace printing
