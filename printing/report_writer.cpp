#include "printing/report_writer.h"

#include "app/input_checks.h"
#include "platform/text/ascii_units.h"
#include "platform/text/cp1252.h"
#include "printing/print_commands.h"

#include <QFileDevice>
#include <QIODevice>
#include <charconv>
#include <cstdint>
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

// Four UTF-16 units: whether each is below 0x80 and none is "|", CR or LF, the characters the
// plain field carries as they are.
bool plainAscii(std::uint64_t units) {
    using namespace vb::ascii;
    return allBelow0x80(units) &&
           (anyUnitIs(units, u'|') | anyUnitIs(units, u'\r') | anyUnitIs(units, u'\n')) == 0;
}

// The text in the code page, as long as the plain field can carry it; null at the first
// character it cannot ("|", CR, LF, a character the code page lacks). Plain ASCII, what nearly
// every text is, goes four characters at a time.
char* putPlain(char* to, QStringView text) {
    const char16_t* from = text.utf16();
    const char16_t* const last = from + text.size();
    vb::ascii::copyPlainFours(from, last, to, plainAscii);
    for (; from != last; ++from) {
        const char16_t u = *from;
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
    buffer_.resize((output_ == Output::Held ? kHeldBlock : 0) + 4 * kFieldsRoom);
}

int ReportWriter::pageLimit() const {
    if (pageLimit_)
        return *pageLimit_;
    return state.lineasHoja < 83 ? 85 : 83;
}

char* ReportWriter::lineStart(qsizetype size) {
    if (buffer_.size() < held_ + size)
        buffer_.resize(held_ + size);
    return buffer_.data() + held_;
}

QByteArrayView ReportWriter::endLine(const char* end) {
    const char* const start = buffer_.constData() + held_;
    const QByteArrayView line(start, end - start);
    if (output_ == Output::LineByLine) {
        writeOut(start, line.size());
        return line;
    }
    held_ += line.size();
    if (held_ >= kHeldBlock)
        flush();
    return line;
}

void ReportWriter::putLine(QByteArrayView line) {
    char* const to = lineStart(line.size());
    std::memcpy(to, line.data(), static_cast<std::size_t>(line.size()));
    endLine(to + line.size());
}

void ReportWriter::writeOut(const char* data, qsizetype size) {
    if (file_.write(data, size) != size)
        throw WriteError(QStringLiteral("No se puede escribir el archivo del reporte %1: %2")
                             .arg(fileName(file_), file_.errorString())
                             .toStdString());
}

void ReportWriter::flush() {
    // Emptied first: after a failure the held lines are not written a second time. Their bytes
    // stay where they are, the last line with them, until the next line starts.
    const qsizetype size = std::exchange(held_, 0);
    if (size > 0)
        writeOut(buffer_.constData(), size);
}

QByteArrayView ReportWriter::textCommand(std::int16_t x, std::int16_t y, QStringView text, bool bold,
                                         int size, std::int16_t page) {
    char* to = put(put(put(put(lineStart(text.size() + kFieldsRoom), "pPos|"), x), "|"), y);
    *to++ = '|';
    if (char* const end = putPlain(to, text)) {
        to = end;
    } else {
        // Escaped: six characters at most for each one of the text.
        const QString escaped = field::escape(text);
        to = put(put(put(put(put(lineStart(escaped.size() + kFieldsRoom), "pPosEsc|"), x), "|"), y), "|");
        to = putPlain(to, escaped);
    }
    to = bold ? put(to, "|True|") : put(to, "|False|");
    to = put(put(put(to, size), "|"), page);
    return endLine(put(to, "|\r\n"));
}

void ReportWriter::countFreeLine() {
    ++state.linea;
    if (state.linea >= pageLimit()) {
        state.linea = 0;
        ++state.hojas;
        pNuevaHoja();
    }
}

void ReportWriter::pGrabaLinea(QString& text) {
    app::IncrementaContador(state.posY, kFreeLinePitch);
    const std::int16_t page = static_cast<std::int16_t>(state.hojas - 1);
    text = vb::fromCp1252(textCommand(10, state.posY, text, false, 8, page).chopped(2));
    countFreeLine();
}

void ReportWriter::pGrabaPos(std::int16_t x, std::int16_t y, QStringView text, std::int16_t bold, int size,
                             std::int16_t page) {
    textCommand(x, y, text, bold == kVbTrue, size, page);
}

void ReportWriter::pGrabaCuadro(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                                std::int16_t page) {
    char* to = put(lineStart(kFieldsRoom), "pCuadro");
    for (const int value : {int{x1}, int{y1}, int{x2}, int{y2}, int{page}}) {
        *to++ = '|';
        to = put(to, value);
    }
    endLine(put(to, "|\r\n"));
}

void ReportWriter::pGrabaDirectiva(const QString& openingTag, const QString& value) {
    if (dropsDirectives())
        return;
    putLine(vb::toCp1252(directive::line(openingTag, value)) + "\r\n");
    countFreeLine();
}

void ReportWriter::pNuevaHoja() {
    putLine("pNuevaHoja\r\n");
}

} // namespace printing
