#include "printing/report_writer.h"

#include "app/input_checks.h"
#include "platform/text/cp1252.h"
#include "printing/print_commands.h"

#include <QFileDevice>
#include <QIODevice>
#include <charconv>
#include <cstring>
#include <utility>

namespace printing {
namespace {

constexpr std::int16_t kFreeLinePitch = 175;
// Room for the keyword and the fields around a command's text, its line end included.
constexpr qsizetype kFieldsRoom = 64;

QString fileName(const QIODevice& file) {
    const auto* named = qobject_cast<const QFileDevice*>(&file);
    return named != nullptr ? named->fileName() : QString();
}

template <std::size_t N> char* put(char* to, const char (&text)[N]) {
    std::memcpy(to, text, N - 1);
    return to + N - 1;
}

char* put(char* to, int value) {
    return std::to_chars(to, to + 12, value).ptr;
}

// The text in the code page, as long as the plain field can carry it; null at the first
// character it cannot ("|", CR, LF, a character the code page lacks).
char* putPlain(char* to, QStringView text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            if (u == u'|' || u == u'\r' || u == u'\n')
                return nullptr;
            *to++ = static_cast<char>(u);
        } else {
            const int byte = vb::cp1252Byte(u);
            if (byte < 0)
                return nullptr;
            *to++ = static_cast<char>(byte);
        }
    }
    return to;
}

} // namespace

// A long report is handed to the file in blocks of this size, not a call per line.
constexpr qsizetype kHeldBlock = 64 * 1024;

ReportWriter::ReportWriter(QIODevice& file, std::optional<int> pageLimit, Output output)
    : file_(file), pageLimit_(pageLimit), output_(output) {
    line_.reserve(4 * kFieldsRoom);
    if (output_ == Output::Held)
        held_.reserve(kHeldBlock + 4 * kFieldsRoom);
}

int ReportWriter::pageLimit() const {
    if (pageLimit_)
        return *pageLimit_;
    return state.giLineasHoja < 83 ? 85 : 83;
}

// The line is built in place in line_, whose room is kept from line to line, and stays there
// until the next one starts.
void ReportWriter::writeLine(qsizetype size) {
    line_.truncate(size);
    if (output_ == Output::LineByLine) {
        writeOut(line_.constData(), size);
        return;
    }
    held_.append(line_.constData(), size);
    if (held_.size() >= kHeldBlock)
        flush();
}

void ReportWriter::writeOut(const char* data, qsizetype size) {
    if (file_.write(data, size) != size)
        throw WriteError(QStringLiteral("No se puede escribir el archivo del reporte %1: %2")
                             .arg(fileName(file_), file_.errorString())
                             .toStdString());
}

void ReportWriter::flush() {
    if (held_.isEmpty())
        return;
    // Emptied first: after a failure the held lines are not written a second time.
    const QByteArray block = std::exchange(held_, QByteArray());
    held_.reserve(kHeldBlock + 4 * kFieldsRoom);
    writeOut(block.constData(), block.size());
}

void ReportWriter::textCommand(std::int16_t x, std::int16_t y, QStringView text, bool bold, int size,
                               std::int16_t page) {
    line_.resize(text.size() + kFieldsRoom);
    char* const start = line_.data();
    char* to = put(put(put(put(start, "pPos|"), x), "|"), y);
    *to++ = '|';
    if (char* const end = putPlain(to, text)) {
        to = end;
    } else {
        // Escaped: six characters at most for each one of the text.
        const QString escaped = field::escape(text);
        line_.resize(escaped.size() + kFieldsRoom);
        to = put(put(put(put(put(line_.data(), "pPosEsc|"), x), "|"), y), "|");
        to = putPlain(to, escaped);
    }
    to = bold ? put(to, "|True|") : put(to, "|False|");
    to = put(put(put(to, size), "|"), page);
    to = put(to, "|\r\n");
    writeLine(to - line_.data());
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
    text = vb::fromCp1252(QByteArrayView(line_).chopped(2));
    countFreeLine();
}

void ReportWriter::pGrabaPos(std::int16_t x, std::int16_t y, QStringView text, std::int16_t bold, int size,
                             std::int16_t page) {
    textCommand(x, y, text, bold == kVbTrue, size, page);
}

void ReportWriter::pGrabaCuadro(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                                std::int16_t page) {
    line_.resize(kFieldsRoom);
    char* to = put(line_.data(), "pCuadro");
    for (const int value : {int{x1}, int{y1}, int{x2}, int{y2}, int{page}}) {
        *to++ = '|';
        to = put(to, value);
    }
    to = put(to, "|\r\n");
    writeLine(to - line_.data());
}

void ReportWriter::pGrabaDirectiva(const QString& openingTag, const QString& value) {
    if (dropsDirectives())
        return;
    const QByteArray line = vb::toCp1252(directive::line(openingTag, value)) + "\r\n";
    line_ = line;
    writeLine(line.size());
    countFreeLine();
}

void ReportWriter::pNuevaHoja() {
    line_ = QByteArrayLiteral("pNuevaHoja\r\n");
    writeLine(line_.size());
}

} // namespace printing
