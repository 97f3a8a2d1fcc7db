#include "printing/report_writer.h"

#include "app/input_checks.h"
#include "platform/text/cp1252.h"
#include "printing/print_commands.h"

#include <QFileDevice>
#include <QIODevice>
#include <initializer_list>

namespace printing {
namespace {

constexpr std::int16_t kFreeLinePitch = 175;

bool isDirective(const QString& text) {
    return text.startsWith(keyword::kDirectiveStart);
}

// A line never holds a line break, whatever it was given.
QString withoutLineBreaks(QString text) {
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

QString fileName(const QIODevice& file) {
    const auto* named = qobject_cast<const QFileDevice*>(&file);
    return named != nullptr ? named->fileName() : QString();
}

// The keyword and its fields, each field followed by "|". Built by joining, never by argument
// substitution: a text may hold "%1".
QString command(const QString& keyword, std::initializer_list<QString> fields) {
    QString line = keyword + QLatin1Char('|');
    for (const QString& field : fields)
        line += field + QLatin1Char('|');
    return line;
}

QString number(int value) {
    return QString::number(value);
}

QString boolText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

QString fieldText(const QString& text) {
    QString safe = withoutLineBreaks(text);
    return safe.replace(u'|', QChar(0x00A6));
}

ReportWriter::ReportWriter(QIODevice& file, std::optional<int> pageLimit)
    : file_(file), pageLimit_(pageLimit) {}

int ReportWriter::pageLimit() const {
    if (pageLimit_)
        return *pageLimit_;
    return state.giLineasHoja < 83 ? 85 : 83;
}

void ReportWriter::writeLine(const QString& line) {
    const QByteArray bytes = vb::toCp1252(withoutLineBreaks(line) + QStringLiteral("\r\n"));
    if (file_.write(bytes) != bytes.size())
        throw WriteError(QStringLiteral("No se puede escribir el archivo del reporte %1: %2")
                             .arg(fileName(file_), file_.errorString())
                             .toStdString());
}

void ReportWriter::pGrabaLinea(QString& text) {
    if (!isDirective(text)) {
        app::IncrementaContador(state.giPosY, kFreeLinePitch);
        text = command(keyword::kPos, {number(10), number(state.giPosY), fieldText(text), boolText(false),
                                       number(8), number(state.giHojas - 1)});
    } else if (dropsDirectives()) {
        return;
    }
    writeLine(text);
    ++state.giLinea;
    if (state.giLinea >= pageLimit()) {
        state.giLinea = 0;
        ++state.giHojas;
        writeLine(keyword::kNuevaHoja);
    }
}

void ReportWriter::pGrabaPos(std::int16_t x, std::int16_t y, const QString& text, std::int16_t bold, int size,
                             std::int16_t page) {
    if (text == keyword::kNuevaHoja) {
        writeLine(keyword::kNuevaHoja);
        return;
    }
    if (isDirective(text)) {
        if (!dropsDirectives())
            writeLine(text);
        return;
    }
    writeLine(command(keyword::kPos, {number(x), number(y), fieldText(text), boolText(bold == kVbTrue),
                                      number(size), number(page)}));
}

void ReportWriter::pGrabaCuadro(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                                std::int16_t page) {
    writeLine(command(keyword::kCuadro, {number(x1), number(y1), number(x2), number(y2), number(page)}));
}

} // namespace printing
